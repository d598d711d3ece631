#pragma once
// Who holds the serial line. One guard is kept by the main window and asked by every sender of
// both windows: while one sender holds the line, every other one refuses with texts::portBusy
// and kBusyBeeps beeps, before it changes anything. The send of all pages also holds the page
// walk, so page navigation and the commands that move the page scroll bar refuse meanwhile.
#include <QString>

namespace transfer
{

constexpr int kBusyBeeps = 2;
constexpr int kDoneBeeps = 3;

class LinkGuard
{
public:
    enum class Use {
        Line, // one frame on the line
        LineAndPages, // a send that walks the pages with the page scroll bar
    };

    // A sender's hold on the line; released when it goes out of scope or by release().
    class [[nodiscard]] Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold() { release(); }

        explicit operator bool() const { return m_guard != nullptr; }
        void release();

    private:
        friend class LinkGuard;
        explicit Hold(LinkGuard *guard)
            : m_guard(guard)
        {
        }
        LinkGuard *m_guard = nullptr;
    };

    LinkGuard() = default;
    LinkGuard(const LinkGuard &) = delete;
    LinkGuard &operator=(const LinkGuard &) = delete;

    bool busy() const { return m_held; }
    // True while a send that walks the pages holds the line.
    bool pagesHeld() const { return m_held && m_use == Use::LineAndPages; }

    // The line for one sender; an empty Hold when another sender has it.
    Hold take(Use use = Use::Line);

private:
    bool m_held = false;
    Use m_use = Use::Line;
};

} // namespace transfer
