# cmake -DSOURCE_DIR=... -P check_copyright.cmake
#
# debian/copyright states the licence of LICENSE: its copyright line and, as the Expat
# licence's text, the permission text indented by one blank with " ." for each empty line.
file(READ ${SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([0-9]+) ([^\n]+)\n+(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) YEAR HOLDER\" line followed by the licence text")
endif()
set(notice "Copyright: ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
string(REPLACE "\n" "\n " body " ${CMAKE_MATCH_3}")
string(REPLACE "\n \n" "\n .\n" body "${body}")
file(READ ${SOURCE_DIR}/debian/copyright copyright)
string(FIND "${copyright}" "${notice}" at_notice)
string(FIND "${copyright}" "License: Expat\n${body}\n" at_body)
if(at_notice EQUAL -1)
  message(FATAL_ERROR "debian/copyright has no line \"${notice}\"")
endif()
if(at_body EQUAL -1)
  message(FATAL_ERROR "debian/copyright does not hold the licence text of LICENSE as its Expat licence")
endif()
