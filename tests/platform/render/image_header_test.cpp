// Pictures whose header lies about their size, or that are cut short, are
// refused from their bytes before a decoder sees them, with a log line
// naming the file and the fault; whole pictures of every format still load.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/device/log.h"
#include "platform/render/image_header.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

// Raster cases start from a valid PNG or JPEG that the fixture writes and reads back, then have
// bytes patched or cut away; the SVG cases are plain strings. Each result goes to a file, and
// SpriteExists and Sprite must both refuse it for the expected reason. A second test gives
// unaltered pictures to the header checks and to SpriteExists, so checks that refuse too much fail
// as well. The byte helpers are public because the lambdas in the case table call them through an
// ImageHeaderTest reference, which protected access would not allow.
class ImageHeaderTest : public RenderTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so the flag already holds while that runs.
        syncRasters_ = true;
        RenderTest::SetUp();
    }

public:
    // Binary mode keeps the bytes exactly as written, which the fixed offsets used below depend
    // on. A file that cannot be opened gives an empty string.
    std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string PngBytes() { return Read(SolidPng("solid.png", {200, 40, 90, 255})); }
    // The sides differ, 32 by 24, so a reader that swaps width and height is caught by the size
    // test below.
    std::string JpegBytes() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 24, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 30, 160, 220));
        const auto path = dir_ / "photo.jpg";
        EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 90), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return Read(path);
    }
};

// Writes the high byte first, as PNG and JPEG store numbers: 30000 is 0x7530, so 0x75 goes in
// first and 0x30 after it. Both positions must already exist, since the string does not grow.
void Put16(std::string& s, size_t at, unsigned v) {
    s[at] = static_cast<char>(v >> 8), s[at + 1] = static_cast<char>(v);
}
void Put32(std::string& s, size_t at, unsigned long v) {
    Put16(s, at, static_cast<unsigned>(v >> 16));
    Put16(s, at + 2, static_cast<unsigned>(v & 0xFFFF));
}
// The frame header's height and width, after the SOF0 marker and its length and precision.
std::string JpegClaiming(std::string jpeg, unsigned w, unsigned h) {
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    // Each field has 16 bits, so 60000 (0xEA60) still fits and 65535 is the most a header can
    // claim.
    Put16(jpeg, sof + 5, h);
    Put16(jpeg, sof + 7, w);
    return jpeg;
}

const char kSquareSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#e05a8a"/></svg>)";

// The reason must be the start of the fault's text, not just some part of it: the log check
// expects it straight after "cannot be loaded: ".
struct BadPicture {
    const char* name;
    const char* file;
    std::function<std::string(ImageHeaderTest&)> bytes;
    const char* reason;
};

TEST_F(ImageHeaderTest, LyingOrCutPicturesFailToLoadWithALineSayingWhy) {
    const BadPicture cases[] = {
        {"png claiming 30000 x 30000", "huge.png",
         [](ImageHeaderTest& t) {
             std::string png = t.PngBytes();
             // The width sits at byte 16, after the 8-byte signature and the chunk's 4-byte length
             // and 4-byte type; the height follows at 20. The chunk's checksum is left as it was,
             // so the size has to be reported ahead of any checksum complaint.
             Put32(png, 16, 30000), Put32(png, 20, 30000);
             return png;
         },
         "the PNG says it is 30000 x 30000 pixels; a picture may be at most 8192 on a side and 16777216 pixels"},
        {"png of no pixels", "none.png",
         [](ImageHeaderTest& t) {
             std::string png = t.PngBytes();
             // Only the width becomes 0 and the height stays 16: one empty side is enough to have
             // no pixels.
             Put32(png, 16, 0);
             return png;
         },
         "the PNG says it has no pixels"},
        {"png cut short", "cut.png", [](ImageHeaderTest& t) { return t.PngBytes().substr(0, 60); },
         "the PNG is cut short (it does not end with its IEND chunk)"},
        {"png cut in its header", "stub.png", [](ImageHeaderTest& t) { return t.PngBytes().substr(0, 20); },
         "the PNG has no header chunk (IHDR) where it must start"},
        {"jpeg claiming 60000 x 60000", "huge.jpg",
         [](ImageHeaderTest& t) { return JpegClaiming(t.JpegBytes(), 60000, 60000); },
         "the JPEG says it is 60000 x 60000 pixels"},
        {"jpeg within the side limit but past the pixel count", "square.jpg",
         [](ImageHeaderTest& t) { return JpegClaiming(t.JpegBytes(), 8000, 8000); }, "the JPEG says it is 8000 x 8000"},
        {"jpeg cut short", "cut.jpg",
         [](ImageHeaderTest& t) {
             const std::string jpeg = t.JpegBytes();
             // Takes the end marker away but leaves the frame header whole, so the claimed size
             // passes and the cut is the fault reported.
             return jpeg.substr(0, jpeg.size() - 40);
         },
         "the JPEG is cut short (it does not end with its end marker)"},
        {"jpeg cut before its frame", "early.jpg", [](ImageHeaderTest& t) { return t.JpegBytes().substr(0, 30); },
         "the JPEG is cut short"},
        {"svg cut short", "cut.svg", [](ImageHeaderTest&) { return std::string(kSquareSvg).substr(0, 90); },
         "the SVG is cut short (it does not end with \"</svg>\")"},
        {"svg of no size", "nosize.svg",
         [](ImageHeaderTest&) { return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg"><g></g></svg>)"); },
         "the SVG declares no size (width and height, or a viewBox)"},
        {"svg of size 0", "zero.svg",
         [](ImageHeaderTest&) { return std::string(R"(<svg width="0" height="0" viewBox="0 0 0 0"></svg>)"); },
         "the SVG declares no size (width and height, or a viewBox)"},
    };
    for (const BadPicture& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = WriteFile(c.file, c.bytes(*this));
        std::string why;
        EXPECT_FALSE(gfx_->SpriteExists(file, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // Opened after SpriteExists, so the count below covers only what the Sprite calls and the
        // raster work log.
        LogCapture log;
        EXPECT_EQ(gfx_->Sprite(file, 64, 64), nullptr);
        gfx_->FinishPendingRasters();
        // Asking again after the pending work is done must neither yield a texture nor log a
        // second line.
        EXPECT_EQ(gfx_->Sprite(file, 64, 64), nullptr);
        // Asserted, not just expected, because the next check reads the first line and there must
        // be one.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("render: sprite \"" + file.string() + "\" cannot be loaded: " + c.reason),
                  std::string::npos)
            << log.Lines()[0];
    }
}

TEST_F(ImageHeaderTest, WholePicturesLoadAndTellTheirSize) {
    const std::string png = PngBytes(), jpeg = JpegBytes();
    ImageSize size;
    std::string error;
    ASSERT_TRUE(CheckPngHeader(reinterpret_cast<const unsigned char*>(png.data()), png.size(), &error, &size)) << error;
    EXPECT_EQ(size.width, 16);
    EXPECT_EQ(size.height, 16);
    ASSERT_TRUE(CheckJpegHeader(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &error, &size))
        << error;
    EXPECT_EQ(size.width, 32);
    EXPECT_EQ(size.height, 24);
    // The SVG gets a trailing newline, so a file that has white space after its closing tag must
    // still count as whole.
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"whole.png", png}, {"whole.jpg", jpeg},
                                      {"whole.svg", std::string(kSquareSvg) + "\n"}}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_TRUE(gfx_->SpriteExists(WriteFile(name, bytes), &why)) << why;
    }
}

}  // namespace
}  // namespace snip::test
