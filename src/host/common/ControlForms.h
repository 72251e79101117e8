#pragma once
// A hosted control and its record in a form file: what both containers do
// when they save a form or load one. Declared with the public form API.

#include "stacklet/Form.h"
#include "stacklet/Stacklet.h"
