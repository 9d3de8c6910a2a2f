// Picture files made byte by byte, right and hostile, for the tests of what the game loads.
#pragma once

#include <cstdint>
#include <string>

inline std::string Bytes32(uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

inline std::string Bytes16(uint16_t value) {
    return {char(value), char(value >> 8)};
}

const uint32_t BmpUncompressed = 0;
const uint32_t BmpRle8 = 1;
const int BmpHeadersBytes = 14 + 40;

// The file header and the 40-byte header that every reader knows, the pixels right after them
// and any colour table.
inline std::string BmpHeaders(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                              uint32_t colourTableBytes = 0) {
    uint32_t pixelsAt = BmpHeadersBytes + colourTableBytes;
    return "BM" + Bytes32(0) + Bytes32(0) + Bytes32(pixelsAt) + Bytes32(40) +
           Bytes32(uint32_t(width)) + Bytes32(uint32_t(height)) + Bytes16(1) + Bytes16(bits) +
           Bytes32(compression) + Bytes32(0) + Bytes32(0) + Bytes32(0) + Bytes32(0) + Bytes32(0);
}

// A 24-bit picture of width x height black pixels, stored top row first when height is negative.
inline std::string BlackPicture(int32_t width, int32_t height) {
    int32_t rows = height < 0 ? -height : height;
    size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
    return BmpHeaders(width, height, 24, BmpUncompressed) + std::string(rowBytes * rows, '\0');
}

// About 1 kB that declares 40000 x 40000 pixels of 8 bits, RLE-compressed: 256 colours and the
// mark of the picture's end. A reader that trusts the header gives it 1.6 GB.
inline std::string HostileRlePicture() {
    const int32_t side = 40000;
    const uint32_t colourTableBytes = 256 * 4;
    return BmpHeaders(side, side, 8, BmpRle8, colourTableBytes) +
           std::string(colourTableBytes, '\0') + std::string("\0\1", 2);
}
