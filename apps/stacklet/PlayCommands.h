#pragma once
// The commands of `stacklet play`, carried out one line at a time against a
// headless container. Everything a command prints, and every line the
// container records, goes to the output as it happens.

#include "ScriptParser.h"
#include "ScreenRecording.h"

#include "host/headless/HeadlessContainer.h"
#include "host/headless/HeadlessPages.h"

#include "stacklet/platform/Result.h"

#include <ostream>
#include <span>

namespace stacklet {

class PlaySession {
public:
    explicit PlaySession(std::ostream& out);

    // Carries out one command (tokens of a line that holds one); the error
    // says why it could not be carried out.
    Status run(std::span<const Token> tokens);
    // At the end of the script: a recording still running is written as
    // `record end` would write it.
    Status endScript();

    [[nodiscard]] HeadlessContainer& container() { return m_container; }
    [[nodiscard]] HeadlessPages& pages() { return m_pages; }
    [[nodiscard]] ScreenRecording& recording() { return m_recording; }
    void print(const std::string& line);

private:
    std::ostream& m_out;
    // Before the container, so that it outlasts the frames the container sends it.
    ScreenRecording m_recording;
    HeadlessContainer m_container;
    // After the container, so that it goes first: an open page may hold the
    // control it was opened for, and that control's end still reaches the container.
    HeadlessPages m_pages;
};

} // namespace stacklet
