/*
 * Stamps a byte string with a marker and its SHA-256, and checks such a stamp. Both directions
 * share stampOf and the fixed stamp length, so a stamp is always the final kStampSize bytes and
 * its hash covers exactly the bytes before the marker.
 */
#include "app/integrity/executable_stamp.h"

#include <algorithm>

#include "app/integrity/sha256.h"

namespace quorrel::app {
namespace {

constexpr std::string_view kMarker = "\nQUORREL-SHA256\n";
// 16 marker bytes plus a 32-byte digest, 48 bytes in all.
constexpr std::size_t kStampSize = kMarker.size() + Sha256Digest{}.size();

std::string stampOf(std::string_view content) {
    const Sha256Digest digest = sha256(content);
    std::string stamp(kMarker);
    stamp.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return stamp;
}

// Only the marker's position is tested here; hasValidStamp compares the digest.
bool endsWithStamp(std::string_view file) {
    return file.size() >= kStampSize &&
           file.substr(file.size() - kStampSize, kMarker.size()) == kMarker;
}

}  // namespace

std::string withStamp(std::string_view content) {
    if (endsWithStamp(content)) {
        content.remove_suffix(kStampSize);
    }
    return std::string(content) + stampOf(content);
}

bool hasValidStamp(std::string_view file) {
    if (!endsWithStamp(file)) {
        return false;
    }
    const std::string_view content = file.substr(0, file.size() - kStampSize);
    return file.substr(content.size()) == stampOf(content);
}

}  // namespace quorrel::app
