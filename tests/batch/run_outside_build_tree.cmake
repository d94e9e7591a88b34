# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Runs a copy of PROGRAM outside its build tree, as an installed program
# runs: from WORK/bin (which the test can write: the program must not), with
# HOME=WORK/home and no XDG_STATE_HOME, with ARGS (a ;-list). With
# HOME_EXISTS the home folder is made first and the protocol must land in
# its state folder; without it the program must create nothing, say so in
# exactly one warning and run on. Either way the exit code is 0 and nothing
# but the program itself is in WORK/bin afterwards.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/runtime)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY ${PROGRAM} DESTINATION ${WORK}/bin)
get_filename_component(name ${PROGRAM} NAME)
if(HOME_EXISTS)
  file(MAKE_DIRECTORY ${WORK}/home)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_STATE_HOME HOME=${WORK}/home
                        XDG_RUNTIME_DIR=${WORK}/runtime QT_QPA_PLATFORM=offscreen
                        ${WORK}/bin/${name} ${ARGS}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}, expected 0\n${out}${err}")
endif()
file(GLOB beside RELATIVE ${WORK}/bin ${WORK}/bin/*)
if(NOT beside STREQUAL name)
  message(FATAL_ERROR "the program wrote beside itself: ${beside}")
endif()
string(REGEX MATCHALL "warning:" warnings "${err}")
set(state ${WORK}/home/.local/state/jaderna)
if(HOME_EXISTS)
  if(warnings)
    message(FATAL_ERROR "unexpected warning:\n${err}")
  endif()
  file(READ ${state}/MASTER.LOG log)
  if(NOT log MATCHES "[0-9][0-9]:[0-9][0-9]:[0-9][0-9],[0-9][0-9]  ")
    message(FATAL_ERROR "no protocol line in ${state}/MASTER.LOG:\n${log}")
  endif()
  if(NOT EXISTS ${state}/MASTER.ERR)
    message(FATAL_ERROR "no ${state}/MASTER.ERR")
  endif()
else()
  if(EXISTS ${WORK}/home)
    message(FATAL_ERROR "the program created the missing home folder ${WORK}/home")
  endif()
  list(LENGTH warnings n)
  set(expected "warning: no protocol files: '${WORK}/home' does not exist; running without a protocol\n")
  string(FIND "${err}" "${expected}" at)
  if(NOT n EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "expected exactly the warning\n  ${expected}\ngot ${n}:\n${err}")
  endif()
endif()
