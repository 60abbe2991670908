# The layer check on a planted tree: a lesson file that includes a window header (line 4)
# besides a model header it may include. The check must exit 1 and say exactly that.
#   cmake -DCHECK=morva-layer-includes -DTREE=folder -DTABLE="model=|file=model|..." -P this
file(REMOVE_RECURSE ${TREE})
file(WRITE ${TREE}/model/cell.h "#pragma once\n")
file(WRITE ${TREE}/lesson/page.cpp
     "#include \"lesson/page.h\"\n\n#include \"model/cell.h\"\n#include \"ui/colours.h\"\n")
string(REPLACE "|" ";" table "${TABLE}")
execute_process(COMMAND ${CHECK} ${TREE} ${table} OUTPUT_VARIABLE out RESULT_VARIABLE status)
set(expected "${TREE}/lesson/page.cpp:4: #include \"ui/colours.h\": the lesson layer may \
include only file, flow, model, rating, solver, techniques; 'ui' is not below it\n")
if(NOT status EQUAL 1 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "exit status ${status} (1 expected), output:\n${out}expected:\n${expected}")
endif()
