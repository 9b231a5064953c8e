#pragma once
// The object arrays of the vector drawing canvas that the document holds. The
// drawing objects themselves belong to the canvas; until it exists the arrays stay
// empty.
#include <memory>
#include <vector>

class CUnit;

using CanvasObjectArray = std::vector<std::shared_ptr<CUnit>>;
