// The link that opens the web page with a session in its script box and a
// student's output beside the real dialogue.

#ifndef GRADER_REPLAY_LINK_H_
#define GRADER_REPLAY_LINK_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "grader/session.h"

namespace grader {

// The most bytes of the student's output a link carries.
inline constexpr std::size_t LinkOutputBytes = 4096;

// `bytes` percent-encoded as encodeURIComponent encodes UTF-8 text: every
// byte but A-Z a-z 0-9 - _ . ! ~ * ' ( ) as %HH.
std::string PercentEncode(std::string_view bytes);

// page?program=NAME#script=LINES&input=BYTES&output=BYTES, with &cut=1 when
// the output was longer than the link carries: the lines for the page's
// script box, the session's input byte for byte (its line ends, lone
// carriage returns and bytes 26 as they were fed, which the lines cannot
// say) and what the student's program wrote.
std::string ReplayLink(std::string_view page, Program program,
                       const Session& session, std::string_view output);

}  // namespace grader

#endif  // GRADER_REPLAY_LINK_H_
