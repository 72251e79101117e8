#include "FormLoading.h"

#include <iostream>

namespace stacklet {

void reportWarnings(const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        std::cerr << "warning: " << warning << '\n';
}

} // namespace stacklet
