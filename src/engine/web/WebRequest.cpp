/*
 * Stores how a request ended and looks up its response headers. A backend calls Finish once the
 * outcome is known; until then the request is Pending and has no headers.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::string* WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : headers_)
    if (SameName(key, name)) return &value;
  return nullptr;
}

void WebRequest::Finish(WebOutcome outcome, long status, std::string error,
                        std::vector<std::pair<std::string, std::string>> headers) {
  // A 404 reported as Success becomes ProtocolError, with a message made up only if the backend
  // gave none.
  if (outcome == WebOutcome::Success && status >= 400) {
    outcome = WebOutcome::ProtocolError;
    if (error.empty()) error = "the server answered HTTP " + std::to_string(status);
  }
  outcome_ = outcome;
  status_ = status;
  error_ = std::move(error);
  headers_ = std::move(headers);
}
