/*
 * Keeps the text pictures and measurements of a run's first frames in one file, so that the next
 * run need not make them with SDL_ttf. The first lookup or Keep loads the file through Ready. Find
 * looks in _made, then in _stored, and notes each key in _asked, which decides what Save writes.
 * Finish, called once the startup frames are over or by the destructor, saves if something new was
 * made and then empties all three.
 */
#include "platform/render/TextDiskCache.h"

#include "platform/Files.h"
#include "platform/render/FontFile.h"
#include "platform/render/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <fstream>

namespace {

// Change this whenever the layout of Header or EntryHeader changes; an older file has a valid
// checksum and would otherwise be read with the wrong layout.
constexpr char kMagic[8] = {'P', 'R', 'T', 'E', 'X', 'T', '0', '1'};
constexpr const char* kFileName = "texts.cache";
// Far above any text the game shows; a larger size in a file is damage, not a picture.
constexpr int kMaxPictureSide = 8192;

// Copied to and from the file as raw bytes. The members fill 8 + 4 + 4 + 6 x 8 = 64 bytes with no
// padding between them.
struct Header {
    char magic[8];
    uint32_t ttfVersion;  // pictures and widths are SDL_ttf's, so another version makes them again
    uint32_t entryCount;
    uint64_t regularHash, boldHash, regularBytes, boldBytes;
    uint64_t payloadBytes, payloadChecksum;
};

// One entry of the payload, followed by its text and, for a picture, width x height x 4 bytes of pixels.
struct EntryHeader {
    uint8_t kind, bold;
    // Fills the gap before the four-byte members, so no padding of undefined content gets into the
    // file or its checksum.
    uint16_t unused;
    int32_t pixelSize, outlinePixels;
    uint32_t textBytes;
    // `value` carries a line width or line skip and is 0 for a picture; width and height are 0 for
    // the other kinds.
    int32_t value, width, height;
};

uint64_t ChecksumOf(const char* bytes, size_t size) {
    return RasterDiskCache::ChecksumOfBytes(reinterpret_cast<const unsigned char*>(bytes), size);
}

uint64_t ChecksumOf(const std::string& bytes) {
    return ChecksumOf(bytes.data(), bytes.size());
}

// Only for types that may be copied byte by byte, with no pointers inside.
template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

TextDiskCache::TextDiskCache(std::string folder, std::string contentFolder)
    : _folder(std::move(folder)), _contentFolder(std::move(contentFolder)) {}

TextDiskCache::~TextDiskCache() {
    // A run that ends within the startup frames still saves what it made.
    if (Recording()) Finish();
}

std::string TextDiskCache::FilePath() const {
    return Files::Join(_folder, kFileName);
}

void TextDiskCache::BeginFrame(int frame) {
    if (Recording() && frame > StartupFrames) Finish();
}

void TextDiskCache::Finish() {
    // Has to come before the clearing, since Save reads all three containers. With nothing new
    // made, the file stays as it is.
    if (_changed) Save();
    _finished = true;
    _stored.clear();
    _made.clear();
    _asked.clear();
}

void TextDiskCache::Load() {
    // Set first, so a missing or rejected file is not tried again on the next lookup.
    _loaded = true;
    // Without both fonts no text is made, so there is nothing to keep either.
    std::string why;
    std::optional<std::string> regular = ReadFontFile(_contentFolder, false, why);
    std::optional<std::string> bold = ReadFontFile(_contentFolder, true, why);
    if (!regular || !bold) {
        _finished = true;
        return;
    }
    // Parse compares these with the file's header, so changed fonts make the stored pictures count
    // as stale.
    _fonts = {ChecksumOf(*regular), ChecksumOf(*bold), regular->size(), bold->size()};
    // Opened at its end, so tellg gives the size to read.
    std::ifstream file(FilePath(), std::ios::binary | std::ios::ate);
    if (!file) return;
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    file.seekg(0);
    // Parse fills _stored as it goes; when it fails halfway, the entries read so far are dropped
    // too.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !Parse(bytes)) _stored.clear();
}

bool TextDiskCache::Parse(const std::string& bytes) {
    Header header{};
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    const Fonts fonts{header.regularHash, header.boldHash, header.regularBytes, header.boldBytes};
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.ttfVersion != SDL_TTF_COMPILEDVERSION ||
        !(fonts == _fonts) || header.payloadBytes != bytes.size() - sizeof header)
        return false;
    const char* payload = bytes.data() + sizeof header;
    const size_t payloadBytes = bytes.size() - sizeof header;
    // Checked before any entry is read, so damaged bytes are normally caught here; the bounds
    // below are still checked for each entry.
    if (ChecksumOf(payload, payloadBytes) != header.payloadChecksum) return false;

    size_t at = 0;
    for (uint32_t i = 0; i < header.entryCount; ++i) {
        EntryHeader entry{};
        // `at` never passes payloadBytes, so the subtraction cannot wrap below zero.
        if (payloadBytes - at < sizeof entry) return false;
        std::memcpy(&entry, payload + at, sizeof entry);
        at += sizeof entry;
        const auto kind = static_cast<Kind>(entry.kind);
        if (kind != Kind::Picture && kind != Kind::LineWidth && kind != Kind::LineSkip) return false;
        if (entry.bold > 1 || payloadBytes - at < entry.textBytes) return false;
        std::string text(payload + at, entry.textBytes);
        at += entry.textBytes;
        Entry stored{entry.value, 0, 0, {}};
        if (kind == Kind::Picture) {
            // With both sides at most 8192, the pixels take at most 8192 x 8192 x 4 = 268435456
            // bytes, so the product below cannot overflow.
            if (entry.width <= 0 || entry.height <= 0 || entry.width > kMaxPictureSide ||
                entry.height > kMaxPictureSide)
                return false;
            const size_t pixelBytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
            if (payloadBytes - at < pixelBytes) return false;
            stored = {0, entry.width, entry.height, std::string(payload + at, pixelBytes)};
            at += pixelBytes;
        }
        _stored[Key{kind, std::move(text), entry.pixelSize, entry.bold == 1, entry.outlinePixels}] = std::move(stored);
    }
    // Bytes left over mean that entryCount and payload disagree, and the file is rejected.
    return at == payloadBytes;
}

void TextDiskCache::Save() const {
    std::string payload;
    uint32_t count = 0;
    // Writes only what this run asked for, so texts no longer shown drop out of the file when it
    // is next saved. An entry made in this run wins over a stored one.
    for (const Key& key : _asked) {
        auto made = _made.find(key);
        const Entry* entry = made != _made.end() ? &made->second : nullptr;
        if (!entry)
            if (auto stored = _stored.find(key); stored != _stored.end()) entry = &stored->second;
        // A key that was asked for but never made has nothing to write, which is why entries are
        // counted here and not taken from _asked.size().
        if (!entry) continue;
        const auto& [kind, text, pixelSize, bold, outlinePixels] = key;
        EntryHeader header{static_cast<uint8_t>(kind),
                           static_cast<uint8_t>(bold ? 1 : 0),
                           0,
                           pixelSize,
                           outlinePixels,
                           static_cast<uint32_t>(text.size()),
                           entry->value,
                           entry->width,
                           entry->height};
        // Header, text, pixels: the order Parse reads them in. Measurements have no pixels and add
        // nothing there.
        Append(payload, header);
        payload += text;
        payload += entry->pixels;
        ++count;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.ttfVersion = SDL_TTF_COMPILEDVERSION;
    header.entryCount = count;
    header.regularHash = _fonts.regularHash;
    header.boldHash = _fonts.boldHash;
    header.regularBytes = _fonts.regularBytes;
    header.boldBytes = _fonts.boldBytes;
    header.payloadBytes = payload.size();
    header.payloadChecksum = ChecksumOf(payload);

    // The cache is only a shortcut: a file that cannot be written is left out, silently.
    Files::ReplaceFile(FilePath(), {std::string_view(reinterpret_cast<const char*>(&header), sizeof header), payload});
}

bool TextDiskCache::Ready() {
    if (Recording() && !_loaded) Load();
    // Asked again after Load, which sets _finished when a font is missing.
    return Recording();
}

const TextDiskCache::Entry* TextDiskCache::Find(const Key& key) {
    if (!Ready()) return nullptr;
    // Noted on a hit as well, or Save would leave out the stored entries that are still in use.
    _asked.insert(key);
    if (auto made = _made.find(key); made != _made.end()) return &made->second;
    auto stored = _stored.find(key);
    return stored != _stored.end() ? &stored->second : nullptr;
}

void TextDiskCache::Keep(Key key, Entry entry) {
    if (!Ready()) return;
    // Copies the key before the next line moves it away.
    _asked.insert(key);
    _made[std::move(key)] = std::move(entry);
    _changed = true;
}

SurfaceHandle TextDiskCache::Picture(const std::string& text, int pixelSize, bool bold, int outlinePixels) {
    const Entry* entry = Find(Key{Kind::Picture, text, pixelSize, bold, outlinePixels});
    if (!entry) return nullptr;
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, entry->width, entry->height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    const size_t rowBytes = static_cast<size_t>(entry->width) * 4;
    // Row by row, because the surface's pitch may be larger than the packed rows of width x 4
    // bytes.
    for (int y = 0; y < entry->height; ++y)
        std::memcpy(static_cast<char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    entry->pixels.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
    return surface;
}

void TextDiskCache::KeepPicture(const std::string& text, int pixelSize, bool bold, int outlinePixels,
                                SDL_Surface* picture) {
    // Tested before packing, so no pixels are copied once recording is over; Keep takes care of
    // loading.
    if (!Recording() || !picture) return;
    std::optional<RasterDiskCache::PackedPicture> packed = RasterDiskCache::PackedArgb(picture);
    if (!packed) return;
    Keep(Key{Kind::Picture, text, pixelSize, bold, outlinePixels},
         Entry{0, packed->width, packed->height, std::move(packed->pixels)});
}

std::optional<int> TextDiskCache::LineWidth(const std::string& line, int pixelSize, bool bold) {
    // Widths are kept without an outline, so that part of the key is fixed at 0.
    const Entry* entry = Find(Key{Kind::LineWidth, line, pixelSize, bold, 0});
    return entry ? std::optional<int>(entry->value) : std::nullopt;
}

void TextDiskCache::KeepLineWidth(const std::string& line, int pixelSize, bool bold, int width) {
    Keep(Key{Kind::LineWidth, line, pixelSize, bold, 0}, Entry{width, 0, 0, {}});
}

std::optional<int> TextDiskCache::LineSkip(int pixelSize, bool bold) {
    // The line skip depends on size and weight alone, so the key's text stays empty.
    const Entry* entry = Find(Key{Kind::LineSkip, {}, pixelSize, bold, 0});
    return entry ? std::optional<int>(entry->value) : std::nullopt;
}

void TextDiskCache::KeepLineSkip(int pixelSize, bool bold, int skip) {
    Keep(Key{Kind::LineSkip, {}, pixelSize, bold, 0}, Entry{skip, 0, 0, {}});
}
