#pragma once
// Window-system events fan out from the platform's event pump to whoever listens (input,
// window handling), so those parts need not know each other.
#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

class PlatformEvents {
public:
    using Handler = std::function<void(const SDL_Event&)>;
    static void AddHandler(Handler h) { Handlers().push_back(std::move(h)); }
    static void Dispatch(const SDL_Event& e) {
        for (auto& h : Handlers()) h(e);
    }

private:
    static std::vector<Handler>& Handlers() {
        static auto* v = new std::vector<Handler>();
        return *v;
    }
};

}  // namespace engine
