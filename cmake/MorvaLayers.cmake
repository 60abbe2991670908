# The layer table: one entry a layer, naming the layers it uses directly. The layers'
# libraries are linked by it (morva_link_layer), and the test layers.includes checks every
# '#include "layer/..."' of src/ against it (tools/layer_includes.cpp), so that the two
# cannot drift apart.

# morva_layer(name [TARGET library] [USES layer...]): a layer in src/name, built as the
# library morva_name unless TARGET says otherwise. Layers are named lowest first: a layer
# uses only layers named before it.
function(morva_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TARGET" "USES")
  if(NOT ARG_TARGET)
    set(ARG_TARGET morva_${name})
  endif()
  get_property(layers GLOBAL PROPERTY MORVA_LAYERS)
  foreach(used IN LISTS ARG_USES)
    if(NOT used IN_LIST layers)
      message(FATAL_ERROR "The layer ${name} uses ${used}, which is not named before it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY MORVA_LAYERS ${name})
  set_property(GLOBAL PROPERTY MORVA_LAYER_${name}_TARGET ${ARG_TARGET})
  set_property(GLOBAL PROPERTY MORVA_LAYER_${name}_USES ${ARG_USES})
endfunction()

# morva_layer_libraries(variable [name...]): the libraries of the named layers, or of every
# layer of the table when none is named, lowest first.
function(morva_layer_libraries variable)
  set(names ${ARGN})
  if(NOT names)
    get_property(names GLOBAL PROPERTY MORVA_LAYERS)
  endif()
  set(libraries)
  foreach(name IN LISTS names)
    get_property(library GLOBAL PROPERTY MORVA_LAYER_${name}_TARGET)
    if(NOT library)
      message(FATAL_ERROR "${name} is not in the layer table")
    endif()
    list(APPEND libraries ${library})
  endforeach()
  set(${variable} ${libraries} PARENT_SCOPE)
endfunction()

# morva_link_layer(name): links the layer's library to the libraries of the layers it uses.
function(morva_link_layer name)
  morva_layer_libraries(target ${name})
  get_property(uses GLOBAL PROPERTY MORVA_LAYER_${name}_USES)
  if(uses)
    morva_layer_libraries(libraries ${uses})
    target_link_libraries(${target} PUBLIC ${libraries})
  endif()
endfunction()

# morva_layer_table(variable): the table as the check's arguments, "name=used,used" each.
function(morva_layer_table variable)
  get_property(layers GLOBAL PROPERTY MORVA_LAYERS)
  set(table)
  foreach(name IN LISTS layers)
    get_property(uses GLOBAL PROPERTY MORVA_LAYER_${name}_USES)
    list(JOIN uses "," joined)
    list(APPEND table "${name}=${joined}")
  endforeach()
  set(${variable} ${table} PARENT_SCOPE)
endfunction()
