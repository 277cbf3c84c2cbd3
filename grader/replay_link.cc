/*
 * Builds a replay link by joining the session's lines, then appending the percent-encoded script,
 * input and output to the page's address as a fragment.
 */
#include "grader/replay_link.h"

#include <cstring>

#include "grader/shown_bytes.h"

namespace grader {

std::string PercentEncode(std::string_view bytes) {
  std::string encoded;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // strchr also finds the string's terminating zero, so without the zero test a byte 0 would go
    // out unescaped.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') ||
        (byte != 0 && std::strchr("-_.!~*'()", byte) != nullptr)) {
      encoded += c;
    } else {
      encoded += '%';
      AppendHex(&encoded, byte);
    }
  }
  return encoded;
}

std::string ReplayLink(std::string_view page, Program program,
                       const Session& session, std::string_view output) {
  std::string script;
  for (std::size_t i = 0; i < session.lines.size(); ++i) {
    if (i > 0) script += '\n';
    script += session.lines[i].text;
  }
  // Any fragment the page has is dropped, since the query must come before the '#'.
  std::string link(page.substr(0, page.find('#')));
  link += link.find('?') == std::string::npos ? "?program=" : "&program=";
  link += ProgramName(program);
  link += "#script=" + PercentEncode(script);
  link += "&input=" + PercentEncode(SessionBytes(session));
  // Cut before encoding, so 4096 raw bytes can become 12288 characters.
  link += "&output=" + PercentEncode(output.substr(0, LinkOutputBytes));
  if (output.size() > LinkOutputBytes) link += "&cut=1";
  return link;
}

}  // namespace grader
