// Scene checks a component type makes of its own scene contract ("campos" needs four children, a lamp group
// three lamps). The loader calls Component::validate on every component after references are resolved and
// reports each problem with the file, the object path and the component.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneCheck {
public:
    /// One problem: which field (or child) and what was expected.
    void problem(std::string_view field, std::string message) {
        problems_.push_back({std::string(field), std::move(message)});
    }
    struct Problem {
        std::string field;
        std::string message;
    };
    const std::vector<Problem>& problems() const { return problems_; }
    void clear() { problems_.clear(); }

private:
    std::vector<Problem> problems_;
};

}  // namespace engine
