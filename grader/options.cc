/*
 * Turns the command line into one set of options, or into none and a message. A single index walks
 * the words: an option may carry its value in its own word or take the next one, the first plain
 * word picks the program, and the next plain word starts the student's command, which is taken
 * over untouched with all that follows. Parsing stops at the first wrong word. Options left out
 * keep their defaults, apart from the job count, whose zero asks the caller to fill it in.
 */
#include "grader/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace grader {

// The defaults in brackets are plain text, set elsewhere: 100 points in Options, 2 seconds and
// 1024 MiB in ChildLimits. A change there needs one here. The extern declaration in the header
// gives this constant external linkage, which a const at namespace scope lacks by itself.
const char* const UsageText =
    "Usage: hashgrade directhash|probehash [OPTION...] [--] PROGRAM "
    "[ARG...]\n"
    "Runs seeded sessions through PROGRAM and through the real directhash or\n"
    "probehash, reports the first difference and shrinks the session that\n"
    "shows it.\n"
    "\n"
    "  --sessions N      sessions to run (200)\n"
    "  --seed S          the seed of the sessions (a fresh one, printed)\n"
    "  --commands K      the most random commands of a session (30)\n"
    "  --lenient         forgive LF for CR LF and spaces at line ends\n"
    "  --timeout SECS    time limit of one run (2)\n"
    "  --jobs N          runs at once (the processor count)\n"
    "  --memory MIB      address space of one run, 0 for no limit (1024)\n"
    "  --format F        text, json, gradescope or prairielearn (text)\n"
    "  --output FILE     write the report to FILE\n"
    "  --page URL        the web page the link opens\n"
    "  --max-score P     the points of a whole pass, for gradescope (100)\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 when every session agrees, 1 when one differs, 2 when\n"
    "the grading could not be done.\n";

namespace {

// The whole text must be the number: "12x" fails because parsing stops before its end, and " 12"
// or "+12" fails at its first character. A number too large for the type is reported by from_chars
// as an error. One that is merely out of range has already been stored in `*value`, so the caller
// must give up on false.
template <typename Number>
bool ParseInteger(const std::string& text, Number min, Number max,
                  Number* value) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() &&
         !text.empty() && *value >= min && *value <= max;
}

// from_chars also reads "inf" and "nan", which the finiteness test refuses. Fractions and
// exponents pass: "0.5", "1e3".
bool ParseSeconds(const std::string& text, double* value) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() &&
         !text.empty() && std::isfinite(*value) && *value > 0 && *value <= 3600;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments,
                                    std::string* error) {
  Options options;
  options.settings.jobs = 0;  // the processor count, set by the caller
  bool program_named = false;
  std::size_t i = 0;
  // With "--seed=5" the index stays; with "--seed 5" it moves on to the value, and the loop's own
  // step then passes it. The next word is taken whatever it looks like, so "--output --lenient"
  // names a file "--lenient". An empty value, as in "--seed=", is returned as it is, for the
  // caller to judge.
  const auto value_of = [&](const std::string& name, std::string* value) {
    const std::string& argument = arguments[i];
    if (argument.size() > name.size() && argument[name.size()] == '=') {
      *value = argument.substr(name.size() + 1);
      return true;
    }
    if (i + 1 >= arguments.size()) {
      *error = name + " needs a value";
      return false;
    }
    *value = arguments[++i];
    return true;
  };
  // Matches the whole name or the name with "=" after it, so "--seeds" is not taken for "--seed"
  // and ends as an unknown option.
  const auto named = [&](const std::string& argument, const std::string& name) {
    return argument == name || argument.rfind(name + "=", 0) == 0;
  };
  // Takes the value of the option `name` as a whole number from `min` to
  // `max` into `*target`.
  const auto integer = [&](const std::string& name, auto min, auto max,
                           auto* target) {
    std::string value;
    if (!value_of(name, &value)) return false;
    // `min`, `max` and `*target` must have the same type, or the template's Number cannot be
    // deduced. That is why the 64-bit options spell out std::uint64_t in their bounds.
    if (!ParseInteger(value, min, max, target)) {
      *error = name + " takes a number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not " + value;
      return false;
    }
    return true;
  };
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value;
    // Lets the command start with a word that begins with "-". The program must have been named
    // before it, since every word after it belongs to the command.
    if (argument == "--") {
      ++i;
      break;
    }
    // Returns at once, so later words are not checked and no program or command is needed. A wrong
    // word before it has already ended the parse, and a --help after the command's start belongs
    // to the command.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return options;
    }
    if (argument == "--version") {
      options.version = true;
      return options;
    }
    if (argument == "--lenient") {
      options.settings.lenient = true;
    } else if (named(argument, "--sessions")) {
      if (!integer("--sessions", 1, 1000000, &options.settings.sessions)) {
        return std::nullopt;
      }
    } else if (named(argument, "--seed")) {
      if (!integer("--seed", std::uint64_t{0}, UINT64_MAX,
                   &options.settings.seed)) {
        return std::nullopt;
      }
      options.seed_given = true;
    } else if (named(argument, "--commands")) {
      if (!integer("--commands", 1, 10000, &options.settings.max_commands)) {
        return std::nullopt;
      }
    } else if (named(argument, "--timeout")) {
      if (!value_of("--timeout", &value)) return std::nullopt;
      if (!ParseSeconds(value, &options.settings.limits.timeout_seconds)) {
        *error = "--timeout takes seconds above 0, at most 3600, not " + value;
        return std::nullopt;
      }
    } else if (named(argument, "--jobs")) {
      if (!integer("--jobs", 1, 1024, &options.settings.jobs)) {
        return std::nullopt;
      }
    } else if (named(argument, "--memory")) {
      std::uint64_t mebibytes = 0;
      if (!integer("--memory", std::uint64_t{0}, std::uint64_t{1} << 24,
                   &mebibytes)) {
        return std::nullopt;
      }
      // MiB to bytes: 1024 becomes 1073741824. The largest value allowed, 2^24, becomes 2^44, far
      // from overflowing, and 0 stays 0, which means no limit.
      options.settings.limits.memory_bytes = mebibytes << 20;
    } else if (named(argument, "--format")) {
      if (!value_of("--format", &value)) return std::nullopt;
      if (value == "text") {
        options.format = Format::Text;
      } else if (value == "json") {
        options.format = Format::Json;
      } else if (value == "gradescope") {
        options.format = Format::Gradescope;
      } else if (value == "prairielearn") {
        options.format = Format::PrairieLearn;
      } else {
        *error = "--format takes text, json, gradescope or prairielearn, not " +
                 value;
        return std::nullopt;
      }
    } else if (named(argument, "--output")) {
      if (!value_of("--output", &options.output)) return std::nullopt;
      // An empty name stands for standard output in Options, so "--output=" is refused rather than
      // taken for that.
      if (options.output.empty()) {
        *error = "--output needs a file name";
        return std::nullopt;
      }
    } else if (named(argument, "--page")) {
      if (!value_of("--page", &options.settings.page)) return std::nullopt;
      // Set for an empty value too, so that the caller does not put the installed page in its
      // place.
      options.page_given = true;
    } else if (named(argument, "--max-score")) {
      if (!value_of("--max-score", &value)) return std::nullopt;
      if (!ParseSeconds(value, &options.max_score)) {
        *error = "--max-score takes points above 0, not " + value;
        return std::nullopt;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown option " + argument;
      // A lone "-" does not come here: it counts as a plain word.
      return std::nullopt;
    } else if (!program_named) {
      if (argument == "directhash") {
        options.settings.program = Program::DirectHash;
      } else if (argument == "probehash") {
        options.settings.program = Program::ProbeHash;
      } else {
        *error =
            "the first word names the program written: directhash or "
            "probehash, not " +
            argument;
        return std::nullopt;
      }
      // Options are still read after this word, until the command begins.
      program_named = true;
    } else {
      break;  // the student's command begins
    }
  }
  if (!program_named) {
    *error = "name the program written: directhash or probehash";
    return std::nullopt;
  }
  // `i` is at the command's first word, or at the size of `arguments` when the words ran out, also
  // after a final "--"; the range is then empty and refused below.
  options.settings.command.assign(arguments.begin() + i, arguments.end());
  if (options.settings.command.empty()) {
    *error = "give the command that starts your program";
    return std::nullopt;
  }
  return options;
}

}  // namespace grader
