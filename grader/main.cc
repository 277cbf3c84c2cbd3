// hashgrade: grades a student's directhash or probehash against the real
// program. Exit status 0 when every session agrees, 1 when one differs, 2
// when the grading could not be done.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "grader/grading.h"
#include "grader/options.h"
#include "grader/platform.h"
#include "grader/report.h"

namespace {

constexpr int kAgrees = 0;
constexpr int kDiffers = 1;
constexpr int kCannotGrade = 2;

// The web page installed beside the program, where there is one.
std::string InstalledPage() {
  const std::string self = grader::OwnProgramPath();
  if (self.empty()) return "index.html";
  // Goes up from the program's file to its folder and on to the prefix: /usr/local/bin/hashgrade
  // leads to /usr/local/share/hashdemo/web/index.html.
  const std::filesystem::path page =
      std::filesystem::path(self).parent_path().parent_path() / "share" /
      "hashdemo" / "web" / "index.html";
  // With an error code, `exists` does not throw; a lookup that fails counts as no page, and the
  // relative name is used.
  std::error_code failed;
  if (std::filesystem::exists(page, failed)) return "file://" + page.string();
  return "index.html";
}

// Writes the report where it should go. Returns false, with a message on
// standard error, when that fails.
bool Deliver(const std::string& report, const std::string& file) {
  if (file.empty()) {
    // The flush belongs to the check: a short report may sit in the buffer, and a full disk shows
    // only when it is written out.
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "hashgrade: cannot write the report: %s\n",
                   std::strerror(errno));
      return false;
    }
    return true;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "hashgrade: cannot open %s: %s\n", file.c_str(),
                 std::strerror(errno));
    return false;
  }
  const bool written =
      std::fwrite(report.data(), 1, report.size(), out) == report.size();
  // Kept because fclose may change errno. The close comes first in the condition below, so the
  // file is closed after a failed write too, and the message takes the errno of the step that
  // failed.
  const int write_errno = errno;
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "hashgrade: cannot write %s: %s\n", file.c_str(),
                 std::strerror(written ? errno : write_errno));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // All three come before any run or thread: threads started later inherit the signal mask set
  // here, and the children present now are noted as none of the runs'. Where orphans cannot be
  // adopted, grading goes on without that.
  grader::IgnoreBrokenPipes();
  grader::AdoptOrphans();
  grader::EndRunsOnSignals();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  std::optional<grader::Options> options =
      grader::ParseOptions(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "hashgrade: %s\nTry hashgrade --help.\n",
                 error.c_str());
    return kCannotGrade;
  }
  if (options->help) {
    std::fputs(grader::UsageText, stdout);
    return std::fflush(stdout) == 0 ? kAgrees : kCannotGrade;
  }
  if (options->version) {
    std::printf("hashgrade %s\n", HASHDEMO_VERSION);
    return std::fflush(stdout) == 0 ? kAgrees : kCannotGrade;
  }
  grader::GradeSettings& settings = options->settings;
  // A fresh seed has at most nine digits; a given one keeps its full 64 bits.
  if (!options->seed_given) settings.seed = grader::FreshSeed() % 1000000000;
  // 0 means that no --jobs was given, since the option itself takes 1 or more. This must come
  // before the count is copied to `shrink`.
  if (settings.jobs == 0) settings.jobs = grader::ProcessorCount();
  settings.shrink.jobs = settings.jobs;
  if (!options->page_given) settings.page = InstalledPage();

  // For the formats other than text, the message also goes out as a report, so that whatever reads
  // the output finds one. Whether that delivery works changes nothing: the status is 2 either way.
  const auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "hashgrade: %s\n", message.c_str());
    if (options->format != grader::Format::Text) {
      Deliver(grader::ErrorReport(options->format, message), options->output);
    }
    return kCannotGrade;
  };
  // Keeps the words as typed before they are replaced by absolute paths.
  settings.given_command = settings.command;
  settings.command = grader::ResolveCommand(settings.command, &error);
  if (settings.command.empty()) return fail(error);

  grader::GradeResult result;
  try {
    result = grader::Grade(settings);
  } catch (const grader::GradeError& e) {
    return fail(e.what());
  }
  std::string report;
  switch (options->format) {
    case grader::Format::Text:
      // The second argument is true only for a report that goes to a terminal, with NO_COLOR
      // absent; even an empty NO_COLOR makes it false.
      report = grader::TextReport(
          result, options->output.empty() && grader::OutputIsTerminal() &&
                      std::getenv("NO_COLOR") == nullptr);
      break;
    case grader::Format::Json:
      report = grader::JsonReport(result);
      break;
    case grader::Format::Gradescope:
      report = grader::GradescopeReport(result, options->max_score);
      break;
    case grader::Format::PrairieLearn:
      report = grader::PrairieLearnReport(result);
      break;
  }
  // A report that could not be delivered outweighs the verdict: the status is 2 even where a
  // session differed.
  if (!Deliver(report, options->output)) return kCannotGrade;
  return result.failure ? kDiffers : kAgrees;
}
