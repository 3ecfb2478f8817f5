#pragma once
// What must happen when a scope ends, however it ends (a return, an error):
//     const zdb::AtEnd closeLines([this] { lines->close(); });
#include <utility>

namespace zdb {

template <class F>
class AtEnd {
public:
    explicit AtEnd(F f) : m_f(std::move(f)) {}
    ~AtEnd() { m_f(); }
    AtEnd(const AtEnd &) = delete;
    AtEnd &operator=(const AtEnd &) = delete;

private:
    F m_f;
};

} // namespace zdb
