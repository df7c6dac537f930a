# The rooms of the player control and whom each may name, from the bottom: base (what every room
# shares: exception firewalls, calls to the GUI thread, exit routines, log categories) names none;
# engine (the only code that wraps libmpv) and qtfixes (process-wide mends of Qt's behaviour) name
# base; memory (the heap's policy) names engine and base; desktop, input and video name those four
# but not each other; control names every room. A room names only itself and the rooms listed here.
# Script mode: cmake -DROOT=<the control's folder> -P RoomOrder.cmake; fails naming every include
# that breaks the order, with its file and line.
cmake_minimum_required(VERSION 3.16)
set(below_base "")
set(below_engine base)
set(below_qtfixes base)
set(below_memory engine base)
set(below_video memory engine qtfixes base)
set(below_input memory engine qtfixes base)
set(below_desktop memory engine qtfixes base)
set(below_control desktop input video memory engine qtfixes base)
set(rooms base engine qtfixes memory video input desktop control)

set(breaches "")
foreach(room IN LISTS rooms)
  file(GLOB sources "${ROOT}/${room}/*.h" "${ROOT}/${room}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"platform/mediaplayer/([a-z]+)/")
        set(named ${CMAKE_MATCH_1})
        if(NOT named STREQUAL room AND NOT named IN_LIST below_${room})
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          string(APPEND breaches "\n  ${shown}:${number}: ${room} may not include ${named}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(breaches)
  message(FATAL_ERROR "The control's rooms out of order:${breaches}")
endif()
