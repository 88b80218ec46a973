# Fails when a file of the engine's core or interface layer includes a window-system or GL header:
# those layers run in logic-only tests and must not depend on a display.
file(GLOB_RECURSE sources "${ROOT}/engine/core/*" "${ROOT}/engine/ui/*")
foreach(f IN LISTS sources)
  file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*[<\"](SDL|GL/|GLES|EGL|KHR/)")
  if(hits)
    message(SEND_ERROR "${f} includes a platform header: ${hits}")
  endif()
endforeach()
