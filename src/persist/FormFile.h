#pragma once
// The form file's types and its reading and writing, for the code of this
// tree that includes them by their persist/ path; applications include
// <stacklet/Form.h>.

#include "stacklet/Form.h"
