// Whole scenarios through the `play` command's executor, line by line as
// `stacklet play` runs them. Every line is carried out or refused with a
// message, and the hosted control keeps its invariants after each line.
//
// Nothing leaves a scratch folder, emptied before every input: every FILE a
// line names (load, save, snap, snapcache, browse, record, set NAME picture FILE)
// becomes a plain name in it. The
// class registry is an empty folder of its own, and web reads go to a proxy
// on a closed local port, so they fail at once without a name being looked up.
// Sizes are kept within 512 pixels and pumps within a second: the target is
// after faults, not after the cost of large surfaces.

#include "ControlInvariants.h"

#include "PlayCommands.h"
#include "ScriptParser.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet::fuzz {
namespace {

constexpr int MaxLines = 64;
constexpr size_t MaxName = 32;
constexpr int32_t MaxSide = 512;
constexpr int32_t MaxPumpMs = 1000;

std::filesystem::path& scratchFolder()
{
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path makeFolder(const char* pattern)
{
    std::string name = (std::filesystem::temp_directory_path() / pattern).string();
    require(::mkdtemp(name.data()) != nullptr, "a scratch folder is made", name);
    return name;
}

void removeFolders()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
    if (const char* registry = std::getenv("STACKLET_REGISTRY_DIR"))
        std::filesystem::remove_all(registry, ignored);
}

void emptyScratchFolder()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

// A file of the scratch folder, named with letters, digits, '.', '-' and '_' only.
std::string scratchFile(std::string_view file)
{
    std::string name;
    for (const char c : file)
        if (name.size() < MaxName && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                      c == '.' || c == '-' || c == '_'))
            name += c;
    if (name.find_first_not_of('.') == std::string::npos)
        name = "file";
    return (scratchFolder() / name).string();
}

void confineInteger(Token& token, int32_t low, int32_t high)
{
    const std::optional<int32_t> value = parseInteger(token);
    if (!value || (*value >= low && *value <= high))
        return;
    const int64_t span = int64_t(high) - low + 1;
    token.text = std::to_string(low + ((int64_t(*value) - low) % span + span) % span);
}

// The line as the target lets it run.
void confine(std::vector<Token>& tokens)
{
    const std::string_view command =
        tokens[0].kind == Token::Kind::Word ? std::string_view(tokens[0].text) : std::string_view();
    const size_t args = tokens.size() - 1;
    if ((command == "load" || command == "save" || command == "snap" || command == "snapcache") && args == 1)
        tokens[1].text = scratchFile(tokens[1].text);
    else if ((command == "browse" || command == "record") && args == 1 &&
             !(tokens[1].kind == Token::Kind::Word && (tokens[1].text == "cancel" || tokens[1].text == "end")))
        tokens[1].text = scratchFile(tokens[1].text);
    else if (command == "set" && args == 3 && tokens[2].kind == Token::Kind::Word && tokens[2].text == "picture")
        tokens[3].text = scratchFile(tokens[3].text);
    else if (command == "size")
        for (size_t i = 1; i < tokens.size(); ++i)
            confineInteger(tokens[i], -2, MaxSide);
    else if (command == "pump" && args == 1)
        confineInteger(tokens[1], -1, MaxPumpMs);
}

void runScenario(std::string_view text)
{
    emptyScratchFolder();
    std::ostream nowhere(nullptr);
    PlaySession session(nowhere);
    for (int line = 0; line < MaxLines && !text.empty(); ++line) {
        const size_t end = text.find('\n');
        const std::string_view source = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        Result<std::vector<Token>> tokens = tokenizeLine(source);
        if (!tokens || tokens.value().empty())
            continue;
        confine(tokens.value());
        const Status status = session.run(tokens.value());
        require(status.ok() || !status.error().empty(), "a refused line says why", std::string(source));
        if (Stacklet* control = session.container().control())
            checkControl(*control);
    }
}

} // namespace
} // namespace stacklet::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace stacklet::fuzz;
    scratchFolder() = makeFolder("fuzz-play-XXXXXX");
    ::setenv("STACKLET_REGISTRY_DIR", makeFolder("fuzz-play-registry-XXXXXX").c_str(), 1);
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        ::setenv(proxy, "http://127.0.0.1:1", 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    std::atexit(removeFolders);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    stacklet::fuzz::runScenario(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
