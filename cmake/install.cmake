# `cmake --install <build> [--prefix <dir>]`: the program as a user runs it.
#
#   <prefix>/lib/examsim/     the program folder: the executable beside what
#                             it reads (ver.txt, sMenu.sys, the cursor files,
#                             the sample bank's data folder with its pictures,
#                             examdata) and an empty ksdata for the records.
#                             A private folder holding an executable belongs
#                             under lib/; the program finds its files beside
#                             itself, and writes there (records in ksdata, a
#                             run's working files in the data folder), so the
#                             folder must be writable by its user.
#   <prefix>/bin/examsim      the launcher, a link to the executable
#   <prefix>/share/applications/examsim.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/examsim.png
#
# Without a prefix it installs for the user who installs (~/.local, the home
# read when installing, not when configuring: one build serves every user
# who installs it), whose program folder is then writable. The sample bank
# is made afresh by the generator at install time, so that nothing a run of
# the build's own program folder wrote (records, working files) is
# installed; a reinstall replaces the sample's files and keeps the records
# in ksdata. Nothing of the build's tools, tests or benchmarks is installed.

# The default prefix is kept as "~/.local" and made the installing user's
# when installing (below). It is a string, not a path: CMake would make a
# path's ~ the configuring user's home. A folder configured before held that
# home itself, under the help text "Install prefix".
get_property(examsim_prefix_help CACHE CMAKE_INSTALL_PREFIX PROPERTY HELPSTRING)
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT
   OR (examsim_prefix_help STREQUAL "Install prefix" AND CMAKE_INSTALL_PREFIX STREQUAL "$ENV{HOME}/.local"))
  set(CMAKE_INSTALL_PREFIX "~/.local" CACHE STRING "Install prefix (~: the installing user's home)" FORCE)
endif()

set(EXAMSIM_INSTALL_FOLDER lib/examsim)
set(EXAMSIM_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-stage)

# First of all, a prefix in ~ is made the installing user's; every rule
# after this one reads the prefix when it runs.
install(CODE [[
if(CMAKE_INSTALL_PREFIX MATCHES "^~(/|$)")
  set(home "$ENV{HOME}")
  if(NOT IS_ABSOLUTE "${home}")
    message(FATAL_ERROR "HOME names no folder to install into; name one with --prefix <dir>")
  endif()
  string(REGEX REPLACE "/+$" "" home "${home}")
  string(SUBSTRING "${CMAKE_INSTALL_PREFIX}" 1 -1 below)
  set(CMAKE_INSTALL_PREFIX "${home}${below}")
endif()
]])

install(TARGETS examsim RUNTIME DESTINATION ${EXAMSIM_INSTALL_FOLDER})

# The sample program folder, the icons and the desktop entry, made while
# installing (the entry names the prefix chosen then) in a stage of this
# install's own beside the build, so that two installs from one build (a
# user's and the install test's) never share one.
install(CODE "set(EXAMSIM_BANKGEN \"$<TARGET_FILE:examsim-bankgen>\")
set(EXAMSIM_STAGE_BASE \"${EXAMSIM_INSTALL_STAGE}\")
set(EXAMSIM_DESKTOP_IN \"${CMAKE_CURRENT_LIST_DIR}/examsim.desktop.in\")
set(EXAMSIM_INSTALL_FOLDER \"${EXAMSIM_INSTALL_FOLDER}\")")
install(CODE [[
string(RANDOM LENGTH 12 EXAMSIM_STAGE)
set(EXAMSIM_STAGE "${EXAMSIM_STAGE_BASE}-${EXAMSIM_STAGE}")
foreach(what "${EXAMSIM_STAGE}/program" "--icons;${EXAMSIM_STAGE}/icons")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${EXAMSIM_BANKGEN}" ${what}
                  RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE_RECURSE "${EXAMSIM_STAGE}")
    message(FATAL_ERROR "examsim-bankgen ${what} failed")
  endif()
endforeach()
# The Exec line: the launcher, quoted and escaped as a desktop entry wants
# when the prefix needs it.
set(EXAMSIM_EXEC "${CMAKE_INSTALL_PREFIX}/bin/examsim")
string(REPLACE "%" "%%" EXAMSIM_EXEC "${EXAMSIM_EXEC}")
if(EXAMSIM_EXEC MATCHES "[^A-Za-z0-9/._+%-]")
  # Within the quotes a backslash, quote, backquote or dollar is escaped by
  # a backslash, and every backslash of the value is doubled again.
  string(REPLACE "\\" "\\\\\\\\" EXAMSIM_EXEC "${EXAMSIM_EXEC}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\\\${c}" EXAMSIM_EXEC "${EXAMSIM_EXEC}")
  endforeach()
  set(EXAMSIM_EXEC "\"${EXAMSIM_EXEC}\"")
endif()
configure_file("${EXAMSIM_DESKTOP_IN}" "${EXAMSIM_STAGE}/examsim.desktop" @ONLY)
# The records of a user start empty; a reinstall leaves them alone.
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${EXAMSIM_INSTALL_FOLDER}" TYPE DIRECTORY MESSAGE_NEVER
     FILES "${EXAMSIM_STAGE}/program/" REGEX "/ksdata/." EXCLUDE)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor" TYPE DIRECTORY
     FILES "${EXAMSIM_STAGE}/icons/")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${EXAMSIM_STAGE}/examsim.desktop")
# The stage was only this install's.
file(REMOVE_RECURSE "${EXAMSIM_STAGE}")
]])

install(CODE [[
set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(MAKE_DIRECTORY "${bin}")
file(REMOVE "${bin}/examsim")
file(CREATE_LINK ../lib/examsim/examsim "${bin}/examsim" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/examsim")
message(STATUS "Installing: ${bin}/examsim -> ../lib/examsim/examsim")
]])
