# Fails when a file includes a header of a layer above its own. The layers, lowest first:
#   engine, services, rooms/common, rooms (every room's folder), shell, app.
# A room may include another room's headers (the kitchen pushes its own sub-scenes); tests and
# benchmarks may include anything.
#
#   cmake -DROOT=<source folder> -P scripts/check_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source folder>")
endif()

# The layer of a path relative to the root ("rooms/kitchen/x.h" -> 3); -1 when it is in none.
function(layer_of path out)
  if(path MATCHES "^engine/")
    set(rank 0)
  elseif(path MATCHES "^services/")
    set(rank 1)
  elseif(path MATCHES "^rooms/common/")
    set(rank 2)
  elseif(path MATCHES "^rooms/")
    set(rank 3)
  elseif(path MATCHES "^shell/")
    set(rank 4)
  elseif(path MATCHES "^app/")
    set(rank 5)
  else()
    set(rank -1)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(faults 0)
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/engine/* ${ROOT}/services/* ${ROOT}/rooms/* ${ROOT}/shell/*
     ${ROOT}/app/*)
foreach(file ${sources})
  if(NOT file MATCHES "\\.(h|hpp|cpp|cc)$")
    continue()
  endif()
  layer_of(${file} own)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    layer_of(${header} theirs)
    if(theirs GREATER own)
      message("${file}: includes \"${header}\" from a layer above its own")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the direction app -> shell -> rooms -> rooms/common -> services -> engine")
endif()
message("layers: every include follows app -> shell -> rooms -> rooms/common -> services -> engine")
