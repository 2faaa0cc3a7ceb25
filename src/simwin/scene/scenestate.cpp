/*
 * Returns the step state to step 1 and clears the record, every resume step and all scene
 * pictures.
 */
#include "simwin/scene/scenestate.h"

namespace scene {

void resetSceneState()
{
    StepLine.clear();
    StepNo = 1;
    TmStep.fill(0);
    forgetScenePictures();
}

void forgetScenePictures()
{
    for (auto &pics : TmPics)
        pics.fill(QString());
}

} // namespace scene
