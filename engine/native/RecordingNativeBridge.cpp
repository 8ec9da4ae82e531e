/*
 * Stands in for the native side by recording each request and answering it from canned results, so
 * code that uses the bridge can run without a phone. Creations, calls and static reads share one
 * path that logs the request and then picks a reply; proxies are logged and kept so that a test
 * can later play the native side calling back. Objects and proxies draw their ids from one
 * counter, so an id identifies either kind.
 */
#include "engine/native/RecordingNativeBridge.h"

#include "engine/core/Object.h"

namespace engine {

std::string NativeCall::ToString() const {
    std::string s;
    switch (kind) {
        case Kind::CREATE:
            s = "new " + className;
            break;
        case Kind::CREATE_PROXY:
            s = "proxy " + className;
            break;
        case Kind::CALL_STATIC:
        case Kind::GET_STATIC:
            s = "static " + className + "." + method;
            break;
        case Kind::CALL:
            s = NativeValueText(target) + "." + method;
            break;
    }
    // A field read ends without parentheses, which tells it from a call with no arguments: "static
    // com.x.Y.f" against "static com.x.Y.f()".
    if (kind == Kind::GET_STATIC || kind == Kind::CREATE_PROXY) return s;
    s += "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + NativeValueText(args[i]);
    return s + ")";
}

// Logs the call first, so it is recorded even when the reply is a failure. The responder has the
// first say; if it gives nothing, an answer for the exact class and method wins, then one stored
// under an empty class name, which serves any class, then the default.
NativeResult RecordingNativeBridge::Answer(const NativeCall& call, NativeResult byDefault) {
    _calls.push_back(call);
    if (_responder)
        if (auto r = _responder(call)) return *r;
    if (auto it = _answers.find({call.className, call.method}); it != _answers.end()) return it->second;
    if (auto it = _answers.find({std::string(), call.method}); it != _answers.end()) return it->second;
    return byDefault;
}

NativeResult RecordingNativeBridge::CreateObject(const std::string& className, const NativeArgs& args) {
    NativeCall c{NativeCall::Kind::CREATE, className, {}, {}, args};
    // The id is taken before the reply is chosen, so a canned answer still uses one up.
    return Answer(c, NativeResult::Of(NativeObject{++_nextId, className}));
}

NativeResult RecordingNativeBridge::CallStatic(const std::string& className, const std::string& method,
                                               const NativeArgs& args) {
    return Answer({NativeCall::Kind::CALL_STATIC, className, method, {}, args}, NativeResult::Of({}));
}

NativeResult RecordingNativeBridge::Call(const NativeObject& target, const std::string& method,
                                         const NativeArgs& args) {
    return Answer({NativeCall::Kind::CALL, target.className, method, target, args}, NativeResult::Of({}));
}

NativeResult RecordingNativeBridge::GetStatic(const std::string& className, const std::string& field) {
    return Answer({NativeCall::Kind::GET_STATIC, className, field, {}, {}}, NativeResult::Of({}));
}

NativeResult RecordingNativeBridge::CreateProxy(const std::string& interfaceName, const Object* owner,
                                                NativeProxyHandler handler) {
    auto p = std::make_shared<Proxy>();
    p->object = NativeObject{++_nextId, interfaceName};
    // Remembers that there was an owner, so an owner that has since gone is not mistaken for a
    // proxy made without one.
    p->owned = owner != nullptr;
    p->owner = const_cast<Object*>(owner);
    p->handler = std::move(handler);
    _proxies.push_back(p);
    // Logged directly rather than through Answer, so neither the responder nor a canned answer can
    // replace a proxy.
    _calls.push_back({NativeCall::Kind::CREATE_PROXY, interfaceName, {}, {}, {}});
    return NativeResult::Of(p->object);
}

std::vector<std::string> RecordingNativeBridge::MethodNames() const {
    std::vector<std::string> out;
    for (const NativeCall& c : _calls) {
        if (c.kind == NativeCall::Kind::CREATE)
            out.push_back("new " + c.className);
        else if (c.kind == NativeCall::Kind::CREATE_PROXY)
            out.push_back("proxy " + c.className);
        else
            out.push_back(c.method);
    }
    return out;
}

// Static field reads match too, since their field name is stored as the method.
std::vector<NativeCall> RecordingNativeBridge::CallsTo(const std::string& method) const {
    std::vector<NativeCall> out;
    for (const NativeCall& c : _calls)
        if (c.method == method) out.push_back(c);
    return out;
}

void RecordingNativeBridge::SetAnswer(const std::string& className, const std::string& method,
                                      NativeValue value) {
    _answers[{className, method}] = NativeResult::Of(std::move(value));
}

void RecordingNativeBridge::SetFailure(const std::string& className, const std::string& method,
                                       const std::string& error) {
    // Shares the table with SetAnswer, so the later of the two for the same pair wins.
    _answers[{className, method}] = NativeResult::Failed(error);
}

// True means the proxy was found and the call queued, not that the handler ran.
bool RecordingNativeBridge::InvokeProxy(const NativeObject& proxy, const std::string& method,
                                        const NativeArgs& args) {
    for (auto& p : _proxies) {
        if (!(p->object == proxy)) continue;
        std::shared_ptr<Proxy> keep = p;  // the call may outlive this bridge
        NativeBridge::RunOnMainThread([keep, method, args] {
            // Checked when the queued call runs, because the owner may be destroyed after it was
            // queued.
            if (keep->owned && (!keep->owner || keep->owner->IsDestroying())) return;
            if (keep->handler) keep->handler(method, args);
        });
        return true;
    }
    return false;
}

std::vector<NativeObject> RecordingNativeBridge::Proxies(const std::string& interfaceName) const {
    std::vector<NativeObject> out;
    for (auto& p : _proxies)
        if (p->object.className == interfaceName) out.push_back(p->object);
    return out;
}

}  // namespace engine
