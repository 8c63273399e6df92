// The analytics service's file backend: each event appended as one JSON line (see
// AnalyticsEvent::ToJson) to a file, analytics.jsonl in the data folder. Lines of earlier runs
// stay; each line is flushed as it is written, so a crash loses nothing already sent.
#pragma once

#include <filesystem>
#include <fstream>

#include "engine/analytics/AnalyticsBackend.h"

class JsonLinesAnalytics final : public AnalyticsBackend {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  // Opens the file for appending. A file that cannot be opened or written is reported once, as
  // an error naming it; the events of the run are then not stored, and the game goes on.
  void Open() override;
  void Send(const AnalyticsEvent& event) override;

  const std::filesystem::path& file() const { return file_; }
  bool writing() const { return out_.is_open() && !failed_; }

 private:
  void Fail(const char* what);

  std::filesystem::path file_;
  std::ofstream out_;
  bool opened_ = false;
  bool failed_ = false;
};
