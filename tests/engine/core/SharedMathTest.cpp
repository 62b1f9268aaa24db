#include <box2d/box2d.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <math.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace {

// Bit patterns compare as hex text, so a failure reads like the table.
std::string Hex(uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(bits));
    return text;
}
std::string Bits(float value) {
    return Hex(std::bit_cast<uint32_t>(value));
}

// Inputs where musl's results and glibc's differ by an ulp: a build that quietly
// calls glibc's trigonometry fails here, not forty-six steps into a level.
struct FloatCase {
    const char* name;
    std::function<float(float)> f;
    uint32_t x;
    uint32_t musl;
    uint32_t glibc;
};

TEST(SharedMath, FloatResultsAreMuslsBitForBit) {
    using namespace engine;
    const FloatCase cases[] = {
        {"Sin of 6.1 degrees", [](float x) { return Mathf::Sin(x); }, 0x3dda0a5d, 0x3dd9a0f9,
         0x3dd9a0fa},
        {"Sin of an angle far past a turn", [](float x) { return Mathf::Sin(x); }, 0x42cea8f6,
         0x3eabfa7c, 0x3eabfa7d},
        {"Cos of 46.5 degrees", [](float x) { return Mathf::Cos(x); }, 0x3f4fc395, 0x3f303801,
         0x3f303802},
        {"Atan2 of 5 over 12", [](float y) { return Mathf::Atan2(y, 12.0f); }, 0x40a00000,
         0x3eca2210, 0x3eca220f},
        // A wall's and a ceiling's normal: musl stops an ulp short of pi/2 and pi.
        {"Acos of 0", [](float x) { return Mathf::Acos(x); }, 0x00000000, 0x3fc90fda, 0x3fc90fdb},
        {"Acos of -1", [](float x) { return Mathf::Acos(x); }, 0xbf800000, 0x40490fda, 0x40490fdb},
        {"Acos of 0.256", [](float x) { return Mathf::Acos(x); }, 0x3e83126f, 0x3fa7ecce,
         0x3fa7eccf},
    };
    for (const FloatCase& c : cases) {
        const std::string result = Bits(c.f(std::bit_cast<float>(c.x)));
        EXPECT_EQ(result, Hex(c.musl)) << c.name << (result == Hex(c.glibc) ? ": glibc's" : "");
    }
}

TEST(SharedMath, DoubleResultsAreMuslsBitForBit) {
    struct Case {
        const char* name;
        double (*f)(double);
        uint64_t x, musl;
    };
    const Case cases[] = {
        {"Sin of 58 degrees", engine::Mathf::Sin, 0x3ff03258031ade7c, 0x3feb2335c2cda946},
        {"Cos of 41 degrees", engine::Mathf::Cos, 0x3fe6e6127ff9d970, 0x3fe82694b4a11c37},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(std::bit_cast<uint64_t>(c.f(std::bit_cast<double>(c.x)))), Hex(c.musl))
            << c.name;
}

// Debian's libbox2d.so imports sincosf, sinf, cosf and atan2f from whoever defines them
// first: the program, when its math objects are linked in.
TEST(SharedMath, Box2DsOwnCallsLandOnTheProgramsFunctions) {
    b2World world({0, 0});
    b2BodyDef def;
    def.angle = std::bit_cast<float>(0x3dda0a5du);  // 6.1 degrees, as above
    b2Body* body = world.CreateBody(&def);
    EXPECT_EQ(Bits(body->GetTransform().q.s), "0x3dd9a0f9")
        << "b2Body's constructor called glibc's sincosf";
    body->SetTransform({0, 0}, std::bit_cast<float>(0x3f4fc395u));  // 46.5 degrees
    EXPECT_EQ(Bits(body->GetTransform().q.c), "0x3f303801")
        << "b2Body::SetTransform called glibc's sincosf";

#ifndef __EMSCRIPTEN__
    // The lookup every shared library's calls go through.
    auto global = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    auto sinf = reinterpret_cast<float (*)(float)>(global("sinf"));
    auto cosf = reinterpret_cast<float (*)(float)>(global("cosf"));
    auto atan2f = reinterpret_cast<float (*)(float, float)>(global("atan2f"));
    auto sincosf = reinterpret_cast<void (*)(float, float*, float*)>(global("sincosf"));
    ASSERT_TRUE(sinf && cosf && atan2f && sincosf);
    EXPECT_EQ(Bits(sinf(std::bit_cast<float>(0x3dda0a5du))), "0x3dd9a0f9");
    EXPECT_EQ(Bits(cosf(std::bit_cast<float>(0x3f4fc395u))), "0x3f303801");
    EXPECT_EQ(Bits(atan2f(5.0f, 12.0f)), "0x3eca2210");
    float s = 0, c = 0;
    sincosf(std::bit_cast<float>(0x3dda0a5du), &s, &c);
    EXPECT_EQ(Bits(s), "0x3dd9a0f9");
#endif
}

// Debian's Box2D calls sincosf where a Box2D built by another compiler calls sinf and
// cosf, so the two ways must give the same bits.
TEST(SharedMath, SincosfAgreesWithSinfAndCosfOnEveryKindOfFloat) {
    int differing = 0;
    std::string first;
    // A stride prime to every power of two reaches every exponent and many mantissas.
    for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 4093) {
        float x = std::bit_cast<float>(static_cast<uint32_t>(bits));
        float s = 0, c = 0;
        ::sincosf(x, &s, &c);
        bool same = std::bit_cast<uint32_t>(s) == std::bit_cast<uint32_t>(::sinf(x)) &&
                    std::bit_cast<uint32_t>(c) == std::bit_cast<uint32_t>(::cosf(x));
        if (!same && !std::isnan(x) && differing++ == 0) first = Hex(bits);
    }
    EXPECT_EQ(differing, 0) << "the first at " << first;
}

}  // namespace
