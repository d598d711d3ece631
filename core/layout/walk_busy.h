#pragma once
// The page walk's busy state. While the whole-text refresh or a send walks the pages and lets
// events run, a command that moves the page walk, edits a page control or edits the text would
// act on the walk's page under another page's number; the window tests busy() and refuses them.
namespace layout
{

class WalkBusy
{
public:
    bool busy() const { return m_depth > 0; }

    // Busy from construction to destruction; nests. A null WalkBusy marks nothing.
    class Scope
    {
    public:
        explicit Scope(WalkBusy *busy)
            : m_busy(busy)
        {
            if (m_busy)
                ++m_busy->m_depth;
        }
        ~Scope()
        {
            if (m_busy)
                --m_busy->m_depth;
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        WalkBusy *m_busy;
    };

private:
    int m_depth = 0;
};

} // namespace layout
