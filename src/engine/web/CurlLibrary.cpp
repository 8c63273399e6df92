// CurlLibrary: libcurl opened when the program first asks for it, not with the program. It
// brings some thirty libraries of its own (TLS, Kerberos, LDAP, SSH...) whose loading was a
// wait of every start before main() even ran; now the network thread, or whatever first calls
// libcurl, pays it. The functions the program calls are defined here with libcurl's own
// names and signatures and forward to the library found at run time, so the code that speaks
// to libcurl reads as it always does. Without libcurl on the machine, every call fails the way
// libcurl reports a failure (null handles, error codes): the game runs on without the network.
#define CURL_DISABLE_TYPECHECK  // the checking macros would rename the definitions below
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

#include "engine/Log.h"

namespace {

struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_free) free = nullptr;
};

template <typename F>
bool Find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// libcurl's functions, or null (logged once) when the library or one of them is missing.
const Curl* Library() {
  static const Curl* loaded = [] () -> const Curl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      Log::Warning("libcurl cannot be loaded ({}): the game runs without the network", dlerror());
      return nullptr;
    }
    static Curl curl;
    const bool found =
        Find(library, "curl_global_init", curl.global_init) && Find(library, "curl_easy_init", curl.easy_init) &&
        Find(library, "curl_easy_setopt", curl.easy_setopt) && Find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
        Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
        Find(library, "curl_easy_strerror", curl.easy_strerror) && Find(library, "curl_multi_init", curl.multi_init) &&
        Find(library, "curl_multi_cleanup", curl.multi_cleanup) &&
        Find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
        Find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
        Find(library, "curl_multi_perform", curl.multi_perform) &&
        Find(library, "curl_multi_info_read", curl.multi_info_read) &&
        Find(library, "curl_multi_poll", curl.multi_poll) && Find(library, "curl_multi_wakeup", curl.multi_wakeup) &&
        Find(library, "curl_slist_append", curl.slist_append) &&
        Find(library, "curl_slist_free_all", curl.slist_free_all) && Find(library, "curl_url", curl.url) &&
        Find(library, "curl_url_set", curl.url_set) && Find(library, "curl_url_get", curl.url_get) &&
        Find(library, "curl_url_cleanup", curl.url_cleanup) && Find(library, "curl_free", curl.free);
    if (!found) {
      Log::Warning("libcurl.so.4 lacks a function the game needs (version 7.87 or later is needed): the game runs "
                   "without the network");
      return nullptr;
    }
    return &curl;
  }();
  return loaded;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) { return Library() ? Library()->global_init(flags) : CURLE_FAILED_INIT; }

CURL* curl_easy_init(void) { return Library() ? Library()->easy_init() : nullptr; }

// The one argument after the option, read as the option's number says (the way libcurl reads it).
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  if (!Library()) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) result = Library()->easy_setopt(curl, option, va_arg(arguments, long));
  else if (option < CURLOPTTYPE_FUNCTIONPOINT) result = Library()->easy_setopt(curl, option, va_arg(arguments, void*));
  else if (option < CURLOPTTYPE_OFF_T) result = Library()->easy_setopt(curl, option, va_arg(arguments, void (*)()));
  else if (option < CURLOPTTYPE_BLOB) result = Library()->easy_setopt(curl, option, va_arg(arguments, curl_off_t));
  else result = Library()->easy_setopt(curl, option, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}

void curl_easy_cleanup(CURL* curl) {
  if (Library()) Library()->easy_cleanup(curl);
}

// Every piece of information is written through the one pointer that follows.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  if (!Library()) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, info);
  CURLcode result = Library()->easy_getinfo(curl, info, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}

const char* curl_easy_strerror(CURLcode code) {
  return Library() ? Library()->easy_strerror(code) : "libcurl cannot be loaded";
}

CURLM* curl_multi_init(void) { return Library() ? Library()->multi_init() : nullptr; }
CURLMcode curl_multi_cleanup(CURLM* multi) { return Library() ? Library()->multi_cleanup(multi) : CURLM_BAD_HANDLE; }
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  return Library() ? Library()->multi_add_handle(multi, curl) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  return Library() ? Library()->multi_remove_handle(multi, curl) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  return Library() ? Library()->multi_perform(multi, running) : CURLM_BAD_HANDLE;
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  return Library() ? Library()->multi_info_read(multi, queued) : nullptr;
}
CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready) {
  return Library() ? Library()->multi_poll(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_wakeup(CURLM* multi) { return Library() ? Library()->multi_wakeup(multi) : CURLM_BAD_HANDLE; }

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text) {
  return Library() ? Library()->slist_append(list, text) : nullptr;
}
void curl_slist_free_all(struct curl_slist* list) {
  if (Library()) Library()->slist_free_all(list);
}

CURLU* curl_url(void) { return Library() ? Library()->url() : nullptr; }
CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags) {
  return Library() ? Library()->url_set(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}
CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags) {
  return Library() ? Library()->url_get(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}
void curl_url_cleanup(CURLU* url) {
  if (Library()) Library()->url_cleanup(url);
}
void curl_free(void* p) {
  if (Library()) Library()->free(p);
}

}  // extern "C"
