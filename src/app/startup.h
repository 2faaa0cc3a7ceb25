#pragma once
// src/app/ (layer 6, UI library, namespace app): the top layer.
//
// The application layer, the top of the program: it starts the program and
// wires together what the layers below leave open for it, so that no lower
// layer reaches up. The executable's main() only calls run().

class QApplication;

namespace app {

// Hands the lower layers what they take from above: the error report's
// sender (the HTTP text request) and its bank version (the run state's); the
// log line of a refused link (the run's log); the boxes that say, once a
// run each, that a learner record (or a working file, or the install values)
// could not be read or saved, or that a save a kill interrupted could not be
// completed; the start-up window's run values (TaoNo 0, no demonstration)
// and what follows its splash (the note of a run without an X display, the
// completion of a group of records a kill interrupted, then the cover).
// run() does it first; tests that need the whole chain call it
// themselves.
void wire();

// What the process sets up first, before the application object (main()
// and the probe's app mode call it): a write past a file-size limit fails
// (SIGXFSZ ignored) instead of ending the program; the C library's heap
// hands the memory of freed pictures back to the system. False when the C
// library took no setting (not glibc, or it refused one).
bool prepareProcess();

// The window system, chosen before the application object exists (main()
// calls it first). On Linux the program runs on X whenever an X display is
// there (DISPLAY), XWayland in a Wayland session included: a Wayland client
// cannot place or stack its own windows, and the question window must dock
// at the simulated window's corner and stay above it. A platform the user
// named in QT_QPA_PLATFORM is kept. Without an X display Qt's own choice
// stands, and the run's log says that the windows may not dock (standard
// error says it at once). True when the program runs on X by this choice.
bool choosePlatform();

// Qt's own texts (a platform box's standard buttons, a text box's menu) in
// Chinese whatever the system's language: Qt's translation, from where Qt's
// translations are installed. main() and the probe load it once the
// application object exists. False when it could not be loaded.
bool loadQtTranslation();

// Runs the program: wire(), the start-up window, then the event loop.
// Returns the process exit code.
int run(QApplication &application);

} // namespace app
