// The transfer library is loaded with the first request, not at program start: with its TLS,
// Kerberos, LDAP and SSH libraries it was a quarter of the start of a run that never goes
// online (headless runs and offline play). The functions Http calls are defined here and
// forward to it; if it cannot be loaded, requests fail as requests that could not be set up.
#define CURL_DISABLE_TYPECHECK  // the checking macros would rename the definitions below
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <mutex>
#include <thread>

namespace {

struct Curl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    bool loaded = false;
};

template <class F>
bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

const Curl& C() {
    static Curl c;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) lib = dlopen("libcurl-gnutls.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        c.loaded =
            Bind(lib, "curl_global_init", c.global_init) && Bind(lib, "curl_easy_init", c.easy_init) &&
            Bind(lib, "curl_easy_setopt", c.easy_setopt) && Bind(lib, "curl_easy_getinfo", c.easy_getinfo) &&
            Bind(lib, "curl_easy_cleanup", c.easy_cleanup) &&
            Bind(lib, "curl_easy_strerror", c.easy_strerror) && Bind(lib, "curl_multi_init", c.multi_init) &&
            Bind(lib, "curl_multi_add_handle", c.multi_add_handle) &&
            Bind(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
            Bind(lib, "curl_multi_perform", c.multi_perform) &&
            Bind(lib, "curl_multi_cleanup", c.multi_cleanup) &&
            Bind(lib, "curl_multi_info_read", c.multi_info_read) &&
            Bind(lib, "curl_multi_poll", c.multi_poll) && Bind(lib, "curl_multi_wakeup", c.multi_wakeup);
    });
    return c;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return C().loaded ? C().global_init(flags) : CURLE_FAILED_INIT;
}
CURL* curl_easy_init(void) {
    return C().loaded ? C().easy_init() : nullptr;
}
// Every option takes one value, of a type its number tells.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    if (!C().loaded) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, option);
    CURLcode rc;
    switch (option / 10000) {
        case 0:
            rc = C().easy_setopt(curl, option, va_arg(ap, long));
            break;
        case 3:
            rc = C().easy_setopt(curl, option, va_arg(ap, curl_off_t));
            break;
        default:  // objects, strings, lists, callbacks and blobs: a pointer
            rc = C().easy_setopt(curl, option, va_arg(ap, void*));
            break;
    }
    va_end(ap);
    return rc;
}
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    if (!C().loaded) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, info);
    CURLcode rc = C().easy_getinfo(curl, info, va_arg(ap, void*));
    va_end(ap);
    return rc;
}
void curl_easy_cleanup(CURL* curl) {
    if (C().loaded) C().easy_cleanup(curl);
}
const char* curl_easy_strerror(CURLcode code) {
    return C().loaded ? C().easy_strerror(code) : "the network library cannot be loaded";
}
CURLM* curl_multi_init(void) {
    return C().loaded ? C().multi_init() : nullptr;
}
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    return C().loaded ? C().multi_add_handle(multi, curl) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    return C().loaded ? C().multi_remove_handle(multi, curl) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    if (!C().loaded) {
        if (running) *running = 0;
        return CURLM_BAD_HANDLE;
    }
    return C().multi_perform(multi, running);
}
CURLMcode curl_multi_cleanup(CURLM* multi) {
    return C().loaded ? C().multi_cleanup(multi) : CURLM_BAD_HANDLE;
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    if (!C().loaded) {
        if (left) *left = 0;
        return nullptr;
    }
    return C().multi_info_read(multi, left);
}
CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                          int* ret) {
    if (!C().loaded) {
        // Nothing to wait for, but a poll loop around it must not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs > 0 ? std::min(timeoutMs, 50) : 0));
        if (ret) *ret = 0;
        return CURLM_BAD_HANDLE;
    }
    return C().multi_poll(multi, extra, extraCount, timeoutMs, ret);
}
CURLMcode curl_multi_wakeup(CURLM* multi) {
    return C().loaded ? C().multi_wakeup(multi) : CURLM_BAD_HANDLE;
}

}  // extern "C"
