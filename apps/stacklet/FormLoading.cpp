/*
 * Sends each warning of a form through cli::printError, one escaped line apiece.
 */
#include "FormLoading.h"

#include "CommandLine.h"

namespace stacklet {

void reportWarnings(const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        cli::printError("warning", warning);
}

} // namespace stacklet
