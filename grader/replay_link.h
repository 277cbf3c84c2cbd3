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

// page?program=NAME#script=LINES&output=BYTES, with &cut=1 when the output
// was longer than the link carries.
std::string ReplayLink(std::string_view page, Program program,
                       const Session& session, std::string_view output);

}  // namespace grader

#endif  // GRADER_REPLAY_LINK_H_
