# Runs qoraa_accuracy as the README says and checks that it ends cleanly and prints every
# section, as Markdown and as JSON. No thresholds: the numbers are the kernel tests' business.
#   cmake -DTOOL=<qoraa_accuracy> -P check_sections.cmake
cmake_minimum_required(VERSION 3.25)
set(sections
    "Apparent geocentric places" "Topocentric and horizontal places" "Sidereal time"
    "Time scales" "Calendars" "Rise, transit, set and twilight" "Moon phases"
    "Lunar perigees and apogees" "Illumination and magnitudes" "Rotation")

execute_process(COMMAND ${TOOL} RESULT_VARIABLE rc OUTPUT_VARIABLE markdown ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qoraa_accuracy ended with ${rc}: ${err}")
endif()
foreach(title IN LISTS sections)
  string(FIND "${markdown}" "### ${title}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the Markdown output has no section \"${title}\"")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} --json RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qoraa_accuracy --json ended with ${rc}: ${err}")
endif()
string(JSON count ERROR_VARIABLE json_error LENGTH "${json}" sections)
if(json_error)
  message(FATAL_ERROR "qoraa_accuracy --json printed no readable sections: ${json_error}")
endif()
list(LENGTH sections expected)
if(NOT count EQUAL expected)
  message(FATAL_ERROR "qoraa_accuracy --json printed ${count} sections, not ${expected}")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON title GET "${json}" sections ${i} title)
  string(JSON rows LENGTH "${json}" sections ${i} rows)
  list(GET sections ${i} want)
  if(NOT title STREQUAL want OR rows EQUAL 0)
    message(FATAL_ERROR "JSON section ${i} is \"${title}\" with ${rows} rows; expected \"${want}\"")
  endif()
endforeach()
message(STATUS "qoraa_accuracy printed all ${count} sections")
