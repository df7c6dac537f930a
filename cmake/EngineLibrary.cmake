# libmpv is loaded at run time by the name its package installs for programs (its soname), so the
# linker never records it: the program needs that name, and the .deb needs the package behind it.
#   KAVREL_MPV_SONAME    e.g. libmpv.so.2
#   KAVREL_MPV_PACKAGE   the Debian package that installs it, e.g. libmpv2 (empty off Debian)
#   KAVREL_MPV_DEPENDS   that package's own dependency line for programs, e.g. libmpv2 (>= 0.35.1)
find_library(MPV_LIBRARY_FILE mpv HINTS ${MPV_LIBRARY_DIRS} REQUIRED)
file(REAL_PATH ${MPV_LIBRARY_FILE} mpv_real)
if(NOT mpv_real MATCHES "(libmpv\\.so\\.[0-9]+)")
  message(FATAL_ERROR "cannot tell libmpv's run-time name from ${mpv_real}")
endif()
set(KAVREL_MPV_SONAME ${CMAKE_MATCH_1})

set(KAVREL_MPV_PACKAGE "")
set(KAVREL_MPV_DEPENDS "")
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY)
  execute_process(COMMAND ${DPKG_QUERY} -S ${mpv_real}
    OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed AND owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
    set(KAVREL_MPV_PACKAGE ${CMAKE_MATCH_1})
    # The shlibs line "libmpv 2 libmpv2 (>= 0.35.1)" is what dpkg-shlibdeps would have written.
    execute_process(COMMAND ${DPKG_QUERY} --control-show ${CMAKE_MATCH_1}${CMAKE_MATCH_2} shlibs
      OUTPUT_VARIABLE shlibs ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "(^|\n)libmpv [0-9]+ ([^\n]+)" line "${shlibs}")
    set(KAVREL_MPV_DEPENDS ${CMAKE_MATCH_2})
    if(NOT KAVREL_MPV_DEPENDS)
      set(KAVREL_MPV_DEPENDS ${KAVREL_MPV_PACKAGE})
    endif()
  endif()
endif()
message(STATUS "Engine library: ${KAVREL_MPV_SONAME} from package '${KAVREL_MPV_PACKAGE}' (${KAVREL_MPV_DEPENDS})")
