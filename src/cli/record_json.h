#pragma once

#include <string>
#include <vector>

#include "model/record.h"

namespace morva::cli {

/// Appends the records behind log lines as a JSON array, one object a record:
///
///   {"kind":"chain","unit":{"type":"row","number":3},"cells":[[3,1],[3,4]],
///    "digits":[2,7],"cell":[3,5],"left":[1,9]}
///
/// "kind" always; "unit" for a technique that works on a unit, a band or a line; "cells"
/// (row/column pairs from 1) for the cells the text names; "digits" for the digits it
/// names; "cell" and "left" for a cell note: the cell and the digits still possible there;
/// "count" for the number of answers known. Keys without a value are left out.
void AppendRecordsJson(std::string& json, const std::vector<Record>& records);

}  // namespace morva::cli
