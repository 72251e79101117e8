#pragma once
// A container for fuzz targets that drive a control directly: it answers
// every service at once, starts no download (each read is only remembered,
// so the target can complete it with bytes of its own) and keeps no record.

#include "host/headless/HeadlessScreen.h"

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"

#include <memory>
#include <string>
#include <vector>

namespace stacklet::fuzz {

class FuzzSite final : public ControlSite {
public:
    // The control's surface points at the screen, which outlives it (declared first).
    FuzzSite() : m_control(Stacklet::create(*this))
    {
        Window& window = *m_control->picMenu().hWnd();
        window.setScreen(&m_screen);
        // The target reads through the control's views only.
        m_control->setRepaintsMayWait(true);
        m_control->UserControl_InitProperties();
    }

    [[nodiscard]] Stacklet& control() { return *m_control; }
    [[nodiscard]] HeadlessScreen& screen() { return m_screen; }
    // Download names the control asked for, oldest first.
    [[nodiscard]] std::vector<std::string>& reads() { return m_reads; }

    void propertyChanged(std::string_view) override {}
    void raiseEvent(DispId, std::span<Variant>) override {}
    void msgBox(std::string_view, std::string_view) override {}
    void beep() override {}
    void showModal(const FormDescription&) override {}
    [[nodiscard]] Dispatch* extender() override { return nullptr; }
    Status asyncRead(std::string_view target, int32_t, std::string_view propertyName) override
    {
        if (target.empty())
            return Error{"an empty address cannot be read"};
        // A bounded list: a script of many puts keeps only the latest reads.
        if (m_reads.size() == MaxReads)
            m_reads.erase(m_reads.begin());
        m_reads.emplace_back(propertyName);
        return {};
    }

private:
    static constexpr size_t MaxReads = 16;

    HeadlessScreen m_screen;
    std::vector<std::string> m_reads;
    std::shared_ptr<Stacklet> m_control;
};

} // namespace stacklet::fuzz
