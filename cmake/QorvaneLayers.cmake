# The layers of the tree, lowest first, and what each may use. The one table that both the build
# (qv_check_layer_links, at configure time) and the include check (check_layer_includes.cmake, a
# CTest test) read; docs/layers.md explains the order.
#
# qv_unit(FOLDER [LIBS libraries built from it] [USES units directly below it] [NO_PLATFORM])
#   A unit may include and link what it USES and, through them, whatever those may use. A unit
#   can only use units listed before it, so the table cannot describe a cycle. A folder inside
#   another unit's folder is a unit of its own (ui/text sits below the shell, ui above the map).
#   NO_PLATFORM: none of its files may include a window-system or GL header (SDL, GL, GLES, EGL,
#   KHR), so it runs in logic-only tests.
macro(qv_unit folder)
  cmake_parse_arguments(_QV_UNIT "NO_PLATFORM" "" "LIBS;USES" ${ARGN})
  set(_qv_allowed "")
  foreach(_qv_use IN LISTS _QV_UNIT_USES)
    if(NOT "${_qv_use}" IN_LIST QV_UNITS)
      message(FATAL_ERROR "layer table: ${folder} uses ${_qv_use}, which is not listed before it")
    endif()
    list(APPEND _qv_allowed ${_qv_use} ${QV_UNIT_${_qv_use}_ALLOWED})
  endforeach()
  list(REMOVE_DUPLICATES _qv_allowed)
  list(APPEND QV_UNITS ${folder})
  set(QV_UNIT_${folder}_ALLOWED ${_qv_allowed})
  set(QV_UNIT_${folder}_LIBS ${_QV_UNIT_LIBS})
  set(QV_UNIT_${folder}_NO_PLATFORM ${_QV_UNIT_NO_PLATFORM})
  foreach(_qv_lib IN LISTS _QV_UNIT_LIBS)
    set(QV_UNIT_OF_LIB_${_qv_lib} ${folder})
  endforeach()
endmacro()

set(QV_UNITS "")
qv_unit(kernel LIBS QorAA_DLL qoraa_core NO_PLATFORM)
qv_unit(engine/core LIBS qv_engine_core NO_PLATFORM)
qv_unit(engine/render LIBS qv_engine_render USES engine/core)
qv_unit(engine/resources LIBS qv_engine_resources USES engine/render NO_PLATFORM)
qv_unit(engine/ui LIBS qv_engine_ui USES engine/render NO_PLATFORM)
qv_unit(engine/host LIBS qv_engine_host USES engine/core)
qv_unit(engine/harness LIBS qv_engine_harness USES engine/ui NO_PLATFORM)
qv_unit(platform LIBS qv_platform qv_zone_lookup qv_native_side qv_permissions qv_compass
        qv_location_service qv_share qv_notifications USES engine/core NO_PLATFORM)
# The app, lowest first.
qv_unit(ui/text LIBS qv_ui_text USES platform engine/ui engine/resources NO_PLATFORM)
qv_unit(shell LIBS qv_shell USES ui/text kernel NO_PLATFORM)
qv_unit(sky LIBS qv_sky USES shell NO_PLATFORM)
qv_unit(time LIBS qv_time USES sky NO_PLATFORM)
qv_unit(map LIBS qv_map USES time NO_PLATFORM)
qv_unit(location LIBS qv_location USES map NO_PLATFORM)
qv_unit(weather LIBS qv_weather USES location NO_PLATFORM)
qv_unit(moon_events LIBS qv_moon_events USES location NO_PLATFORM)
qv_unit(ui LIBS qv_ui USES weather moon_events NO_PLATFORM)
qv_unit(shell/lifecycle LIBS qv_shell_lifecycle USES ui NO_PLATFORM)
qv_unit(content LIBS qv_content USES shell/lifecycle NO_PLATFORM)
qv_unit(apps/qoraa USES sky)
qv_unit(apps/qorvane LIBS qv_qorvane_app USES content engine/host engine/harness)
# Tools that measure a layer; the error budget reads the kernel's C interface only.
qv_unit(tools/accuracy USES kernel NO_PLATFORM)
# The fuzz targets: each drives a reader of outside data through its public functions, so they may
# use whatever they fuzz, up to both programs' own sources.
qv_unit(fuzz USES apps/qorvane apps/qoraa NO_PLATFORM)

# The unit a project path belongs to: the longest unit folder it lies in; empty when none.
function(qv_unit_of path out)
  set(best "")
  string(LENGTH "${path}" p)
  foreach(u IN LISTS QV_UNITS)
    string(LENGTH "${u}" n)
    string(LENGTH "${best}" m)
    if(n GREATER m AND NOT n GREATER p)
      string(SUBSTRING "${path}/" 0 ${n} head)
      string(SUBSTRING "${path}/" ${n} 1 next)
      if(head STREQUAL u AND next STREQUAL "/")
        set(best "${u}")
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Fails the configuration when a library of a unit links a library of a unit it may not use.
function(qv_check_layer_links)
  foreach(u IN LISTS QV_UNITS)
    foreach(lib IN LISTS QV_UNIT_${u}_LIBS)
      if(NOT TARGET ${lib})
        continue()
      endif()
      get_target_property(links ${lib} LINK_LIBRARIES)
      get_target_property(ilinks ${lib} INTERFACE_LINK_LIBRARIES)
      foreach(dep IN LISTS links ilinks)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
        set(du "${QV_UNIT_OF_LIB_${dep}}")
        if(du AND NOT du STREQUAL u AND NOT du IN_LIST QV_UNIT_${u}_ALLOWED)
          message(SEND_ERROR "${lib} (${u}) links ${dep} (${du}), which ${u} may not use; "
                             "see cmake/QorvaneLayers.cmake")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
