// The style table and the GLSL ES 2.0 shaders of the GPU backgrounds. The
// texts are compiled as GLSL 1.20 after their precision words are stripped.
#include "edit/ColorBgStyles.h"

#include <array>

namespace ColorBg {

namespace {

#define KIVREL_GLSL(...) #__VA_ARGS__

// smoothstep by its formula: defined for falling edges (e0 > e1) too.
#define KIVREL_GLSL_PRELUDE                                                                                  \
    "precision highp float;\n"                                                                               \
    "varying vec2 vUv;\n"                                                                                    \
    "float smoothEdge(float e0, float e1, float x) {\n"                                                      \
    "  float t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);\n"                                                   \
    "  return t * t * (3.0 - 2.0 * t);\n"                                                                    \
    "}\n"

#define KIVREL_GLSL_COLORS4 "uniform vec3 u_color_0, u_color_1, u_color_2, u_color_3;\n"
#define KIVREL_GLSL_COLORS6 "uniform vec3 u_color_0, u_color_1, u_color_2, u_color_3, u_color_4, u_color_5;\n"

// Seven stops over the six colours, the first again at 1; weights not normalised.
#define KIVREL_GLSL_LUT                                                                                      \
    "uniform float u_expand;\n"                                                                              \
    "float lutWeight(float x, float stop) { return smoothEdge(1.0, 0.0, abs(x - stop) * u_expand); }\n"      \
    "vec3 lut(float x) {\n"                                                                                  \
    "  if (x < 0.0 || x > 1.0) return u_color_0;\n"                                                          \
    "  return u_color_0 * lutWeight(x, 0.0) + u_color_1 * lutWeight(x, 0.167) + u_color_2 * lutWeight(x, "   \
    "0.334)\n"                                                                                               \
    "    + u_color_3 * lutWeight(x, 0.5) + u_color_4 * lutWeight(x, 0.667) + u_color_5 * lutWeight(x, "      \
    "0.833)\n"                                                                                               \
    "    + u_color_0 * lutWeight(x, 1.0);\n"                                                                 \
    "}\n"

#define KIVREL_GLSL_HASH "float hashv(vec2 v, vec2 k) { return fract(sin(dot(v, k)) * 43758.5453); }\n"
#define KIVREL_GLSL_ROTM "const mat2 M = mat2(0.8, 0.6, -0.6, 0.8);\n"

const char* const kFixedGrain
    = KIVREL_GLSL_PRELUDE KIVREL_GLSL_HASH KIVREL_GLSL(uniform sampler2D tMap; void main() {
          vec4 c = texture2D(tMap, vUv);
          float n = (hashv(vUv, vec2(12.9898, 78.233)) - 0.5) * 0.1;
          gl_FragColor = vec4(c.rgb * (1.0 + n), c.a);
      });

// Without grain the colour is the scene's as it is (times 1 + 0), and the
// hash is not worth computing: a tenth of grid-array's render at 4K.
const char* const kGrain = KIVREL_GLSL_PRELUDE KIVREL_GLSL_HASH KIVREL_GLSL(
    uniform sampler2D tMap; uniform float uNoiseFactor; void main() {
        vec4 c = texture2D(tMap, vUv);
        if (uNoiseFactor == 0.0) {
            gl_FragColor = c;
        } else {
            float n = (hashv(vUv, vec2(12.9898, 78.233)) - 0.5) * uNoiseFactor;
            gl_FragColor = vec4(c.rgb * (1.0 + n), c.a);
        }
    });

const char* const kWave = KIVREL_GLSL_PRELUDE KIVREL_GLSL(
    uniform sampler2D tMap; uniform float uTime; uniform float uMagnitude; void main() {
        vec2 p = vec2(
            vUv.x + sin(uTime + vUv.y * 15.0) * uMagnitude, vUv.y + cos(uTime + vUv.x * 15.0) * uMagnitude);
        gl_FragColor = vec4(texture2D(tMap, p).rgb, 1.0);
    });

// u_one is always 1. A loop whose count is multiplied by it has a count the
// compiler cannot know, so it stays a loop instead of being unrolled:
// llvmpipe's code generation time grows with the code, and unrolled bodies
// made the first render of these styles take most of a second. Loops are kept
// only where the steady render does not get slower.
const char* const kWavyWaves = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL_LUT KIVREL_GLSL(
    uniform vec2 u_resolution; uniform float u_time; uniform float u_scale; uniform int u_one;
    float field(vec2 q) { return sin(q.x + sin(q.y + u_time)) * sin(0.1 * q.x * q.y + u_time); } void main() {
        vec2 p = (gl_FragCoord.xy / u_resolution - 0.5) * u_scale;
        vec2 tangent = vec2(0.0);
        for (int i = 0; i < 7 * u_one; i++) {
            float f0 = field(p);
            vec2 g = vec2((field(p + vec2(0.05, 0.0)) - f0) / 0.05, (field(p + vec2(0.0, 0.05)) - f0) / 0.05);
            tangent = vec2(-g.y, g.x);
            p += 0.9 * tangent + 0.3 * g;
        }
        float factor = (1.0 - tangent.y) * (0.5 - tangent.x);
        gl_FragColor = vec4(lut(factor), 1.0);
    });

const char* const kBlurDot = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS4 KIVREL_GLSL(
    uniform vec2 u_resolution; uniform float u_ratio;
    uniform float u_p0x, u_p0y, u_p1x, u_p1y, u_p2x, u_p2y, u_p3x, u_p3y;
    uniform float u_p0_s, u_p1_s, u_p2_s, u_p3_s; float dot_(vec2 st, vec2 centre, float outer) {
        return 1.0 - smoothEdge(0.1, outer, distance(st, centre));
    } void main() {
        vec2 st = gl_FragCoord.xy / u_resolution;
        st.x = st.x * u_ratio - u_ratio / 2.0;
        st.y = st.y - 0.5;
        float a0 = dot_(st, vec2(u_p0x, u_p0y), u_p0_s);
        float a1 = dot_(st, vec2(u_p1x, u_p1y), u_p1_s);
        float a2 = dot_(st, vec2(u_p2x, u_p2y), u_p2_s);
        float a3 = dot_(st, vec2(u_p3x, u_p3y), u_p3_s);
        vec3 c = vec3(1.0);
        c = c * (1.05 - a3) + u_color_3 * a3;
        c = c * (1.05 - a2) + u_color_2 * a2;
        c = c * (1.05 - a1) + u_color_1 * a1;
        c = c * (1.05 - a0) + u_color_0 * a0;
        gl_FragColor = vec4(c, 1.0);
    });

const char* const kBlurGradient = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS4 KIVREL_GLSL(
    uniform float u_time; uniform float u_scale; uniform float u_rand_1; uniform float u_rand_2;
    vec2 grad(vec2 p) {
        return -1.0
            + 2.0 * fract(sin(vec2(dot(p, vec2(2127.1, 81.17)), dot(p, vec2(1269.5, 283.37)))) * 43758.5453);
    } float gnoise(vec2 p) {
        vec2 i = floor(p);
        vec2 f = fract(p);
        vec2 u = f * f * (3.0 - 2.0 * f);
        float a = dot(grad(i), f);
        float b = dot(grad(i + vec2(1.0, 0.0)), f - vec2(1.0, 0.0));
        float c = dot(grad(i + vec2(0.0, 1.0)), f - vec2(0.0, 1.0));
        float d = dot(grad(i + vec2(1.0, 1.0)), f - vec2(1.0, 1.0));
        return 0.5 + 0.5 * mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
    } vec2 rotDeg(vec2 q, float deg) {
        float a = radians(deg);
        return vec2(q.x * cos(a) - q.y * sin(a), q.x * sin(a) + q.y * cos(a));
    } void main() {
        vec2 q = vUv * u_scale - 0.5;
        float angle = (gnoise(vec2(u_time * 0.1, q.x * q.y)) - 0.5) * 720.0 + 180.0;
        q = rotDeg(q, angle);
        q.x += sin(q.y * 5.0 + 2.0) / 130.0;
        q.y += sin(q.x * 7.5 + 2.0) / 65.0;
        vec3 layer1 = mix(u_color_0, u_color_1, smoothEdge(-0.3, 0.2, rotDeg(q, u_rand_1).x));
        vec3 layer2 = mix(u_color_2, u_color_3, smoothEdge(-0.3, 0.2, rotDeg(q, u_rand_2).x));
        gl_FragColor = vec4(mix(layer1, layer2, smoothEdge(0.5, -0.3, q.y)), 1.0);
    });

const char* const kChaosWaves
    = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL_LUT KIVREL_GLSL_HASH KIVREL_GLSL_ROTM KIVREL_GLSL(
        uniform float u_time; uniform float u_random; uniform int u_one; float vnoise(vec2 p) {
            vec2 i = floor(p);
            vec2 f = fract(p);
            vec2 u = f * f * (3.0 - 2.0 * f);
            vec2 k = vec2(12.9898, 4.1414);
            float v = mix(mix(hashv(i, k), hashv(i + vec2(1.0, 0.0), k), u.x),
                mix(hashv(i + vec2(0.0, 1.0), k), hashv(i + vec2(1.0, 1.0), k), u.x), u.y);
            return v * v;
        } float fbm(vec2 p) {
            float t = u_time;
            float f = 0.5 * vnoise(p);
            p = M * p * 2.02;
            f += 0.03125 * vnoise(p + t);
            p = M * p * 2.01;
            f += 0.25 * vnoise(p + t);
            p = M * p * (1.03 + u_random);
            f += 0.125 * vnoise(p);
            p = M * p * 2.01;
            f += 0.0625 * vnoise(p + t);
            p = M * p * 2.04;
            f += 0.015625 * vnoise(p + sin(t));
            return f / 0.96875;
        } void main() {
            vec2 p = vUv;
            // fbm(p + fbm(p + fbm(p + fbm(p)))) (p + 0.0 is p exactly), one
            // fbm in the code (see u_one).
            float shade = 0.0;
            for (int k = 0; k < 4 * u_one; k++)
                shade = fbm(p + shade);
            gl_FragColor = vec4(lut(shade), 1.0);
        });

const char* const kAmbientLight = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL(
    uniform vec2 u_resolution; uniform float u_time; uniform float u_st_scale; uniform float u_curl_scale;
    uniform float u_brightness; uniform float u_darkness; vec3 mod289(vec3 x) {
        return x - floor(x * (1.0 / 289.0)) * 289.0;
    } vec4 mod289(vec4 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; } vec4 permute(vec4 x) {
        return mod289(((x * 34.0) + 1.0) * x);
    } vec4 taylorInvSqrt(vec4 r) { return 1.79284291400159 - 0.85373472095314 * r; } float snoise(vec3 v) {
        const vec2 C = vec2(1.0 / 6.0, 1.0 / 3.0);
        const vec4 D = vec4(0.0, 0.5, 1.0, 2.0);
        vec3 i = floor(v + dot(v, C.yyy));
        vec3 x0 = v - i + dot(i, C.xxx);
        vec3 g = step(x0.yzx, x0.xyz);
        vec3 l = 1.0 - g;
        vec3 i1 = min(g.xyz, l.zxy);
        vec3 i2 = max(g.xyz, l.zxy);
        vec3 x1 = x0 - i1 + C.xxx;
        vec3 x2 = x0 - i2 + C.yyy;
        vec3 x3 = x0 - D.yyy;
        i = mod289(i);
        vec4 p = permute(permute(permute(i.z + vec4(0.0, i1.z, i2.z, 1.0)) + i.y + vec4(0.0, i1.y, i2.y, 1.0))
            + i.x + vec4(0.0, i1.x, i2.x, 1.0));
        float n_ = 0.142857142857;
        vec3 ns = n_ * D.wyz - D.xzx;
        vec4 j = p - 49.0 * floor(p * ns.z * ns.z);
        vec4 x_ = floor(j * ns.z);
        vec4 y_ = floor(j - 7.0 * x_);
        vec4 x = x_ * ns.x + ns.yyyy;
        vec4 y = y_ * ns.x + ns.yyyy;
        vec4 h = 1.0 - abs(x) - abs(y);
        vec4 b0 = vec4(x.xy, y.xy);
        vec4 b1 = vec4(x.zw, y.zw);
        vec4 s0 = floor(b0) * 2.0 + 1.0;
        vec4 s1 = floor(b1) * 2.0 + 1.0;
        vec4 sh = -step(h, vec4(0.0));
        vec4 a0 = b0.xzyw + s0.xzyw * sh.xxyy;
        vec4 a1 = b1.xzyw + s1.xzyw * sh.zzww;
        vec3 p0 = vec3(a0.xy, h.x);
        vec3 p1 = vec3(a0.zw, h.y);
        vec3 p2 = vec3(a1.xy, h.z);
        vec3 p3 = vec3(a1.zw, h.w);
        vec4 norm = taylorInvSqrt(vec4(dot(p0, p0), dot(p1, p1), dot(p2, p2), dot(p3, p3)));
        p0 *= norm.x;
        p1 *= norm.y;
        p2 *= norm.z;
        p3 *= norm.w;
        vec4 m = max(0.6 - vec4(dot(x0, x0), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);
        m = m * m;
        return 42.0 * dot(m * m, vec4(dot(p0, x0), dot(p1, x1), dot(p2, x2), dot(p3, x3)));
    } vec3 snoise3(vec3 v) {
        return vec3(snoise(v), snoise(vec3(v.y - 19.1, v.z + 33.4, v.x + 47.2)),
            snoise(vec3(v.z + 74.2, v.x - 124.5, v.y + 99.4)));
    } vec3 curl(vec3 p) {
        const float e = 0.1;
        vec3 dx = vec3(e, 0.0, 0.0);
        vec3 dy = vec3(0.0, e, 0.0);
        vec3 dz = vec3(0.0, 0.0, e);
        vec3 px0 = snoise3(p - dx);
        vec3 px1 = snoise3(p + dx);
        vec3 py0 = snoise3(p - dy);
        vec3 py1 = snoise3(p + dy);
        vec3 pz0 = snoise3(p - dz);
        vec3 pz1 = snoise3(p + dz);
        float x = (py1.z - py0.z) - (pz1.y - pz0.y);
        float y = (pz1.x - pz0.x) - (px1.z - px0.z);
        float z = (px1.y - px0.y) - (py1.x - py0.x);
        return normalize(vec3(x, y, z) / (2.0 * e));
    } void main() {
        vec2 st = gl_FragCoord.xy / u_resolution;
        vec3 d = curl(vec3(st * u_st_scale, u_time)) * u_curl_scale + 0.5;
        vec3 c = vec3(u_darkness);
        float a;
        a = d.x * u_brightness;
        c = c * (1.05 - a) + u_color_0 * a;
        a = d.y * u_brightness;
        c = c * (1.05 - a) + u_color_1 * a;
        a = d.z * u_brightness;
        c = c * (1.05 - a) + u_color_2 * a;
        a = d.x * u_brightness;
        c = c * (1.05 - a) + u_color_3 * a;
        a = d.y * u_brightness;
        c = c * (1.05 - a) + u_color_4 * a;
        a = d.z * u_brightness;
        c = c * (1.05 - a) + u_color_5 * a;
        gl_FragColor = vec4(c, 1.0);
    });

const char* const kCurveGradient = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL(
    uniform vec2 u_resolution; uniform float u_time; uniform float u_scale; void main() {
        vec2 uv = (gl_FragCoord.xy * 2.0 - u_resolution) / min(u_resolution.x, u_resolution.y);
        vec2 s = uv * u_scale;
        float d = -u_time * 0.5;
        float a = 0.0;
        for (int k = 0; k < 8; k++) {
            float i = float(k);
            a = a - cos(i + d - a * s.x);
            d = d + sin(s.y * i + a);
        }
        d = d + u_time * 0.5;
        vec3 col = vec3(cos(s.x * d) * 0.6 + 0.4, cos(s.y * a) * 0.6 + 0.4, cos(a + d) * 0.5 + 0.5);
        vec3 w = vec3(d, a, 2.5);
        col = cos(col * cos(w) * 0.5 + 0.5);
        float f = col.r * col.r * col.b;
        vec3 c;
        if (f < 0.2)
            c = mix(u_color_0, u_color_1, f / 0.2);
        else if (f < 0.4)
            c = mix(u_color_1, u_color_2, (f - 0.2) / 0.2);
        else if (f < 0.6)
            c = mix(u_color_2, u_color_3, (f - 0.4) / 0.2);
        else if (f < 0.8)
            c = mix(u_color_3, u_color_4, (f - 0.6) / 0.2);
        else
            c = mix(u_color_4, u_color_5, (f - 0.8) / 0.2);
        gl_FragColor = vec4(c, 1.0);
    });

const char* const kSwirlingCurves
    = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL_LUT KIVREL_GLSL_ROTM KIVREL_GLSL(
        uniform float u_time; uniform float u_scale; uniform float u_random; uniform float u_density;
        float hashs(vec2 p) {
            vec2 a = fract(p * 0.6180339887) * u_random * 20.0;
            return fract(a.x * a.y * (a.x + a.y));
        } float vnoise(vec2 p) {
            vec2 i = floor(p);
            vec2 f = fract(p);
            vec2 u = f * f * (3.0 - 2.0 * f);
            return mix(mix(hashs(i), hashs(i + vec2(1.0, 0.0)), u.x),
                mix(hashs(i + vec2(0.0, 1.0)), hashs(i + vec2(1.0, 1.0)), u.x), u.y);
        } float fbm4(vec2 p) {
            float f = 0.5 * (2.0 * vnoise(p) - 1.0);
            p = M * p * 2.02;
            f += 0.25 * (2.0 * vnoise(p) - 1.0);
            p = M * p * 2.03;
            f += 0.125 * (2.0 * vnoise(p) - 1.0);
            p = M * p * 2.01;
            f += 0.0625 * (2.0 * vnoise(p) - 1.0);
            return f / 0.9375;
        } float fbm6(vec2 p) {
            float f = 0.5 * vnoise(p);
            p = M * p * 2.02;
            f += 0.25 * vnoise(p);
            p = M * p * 2.03;
            f += 0.125 * vnoise(p);
            p = M * p * 2.01;
            f += 0.0625 * vnoise(p);
            p = M * p * 2.04;
            f += 0.03125 * vnoise(p);
            p = M * p * 2.01;
            f += 0.015625 * vnoise(p);
            return f / 0.96875;
        } void main() {
            vec2 q = u_scale * vUv;
            q += 0.0015 * sin(vec2(10.11, 0.13) + length(q) * 11.0);
            q = q * 0.1;
            vec2 o = 0.5 + 0.5 * vec2(fbm4(q + 1.0), fbm4(q + 6.2));
            o += 0.02 * sin(0.8 * u_density * length(o));
            vec2 n = vec2(fbm6(4.0 * o + 9.2), fbm6(4.0 * o + 5.7));
            vec2 p = q + 2.0 * n + u_time / 500.0;
            float f = 0.5 + 0.5 * fbm4(2.0 * p);
            f = mix(f, 3.5 * f * f * f, f * abs(n.x));
            f = f * (1.0 - 0.5 * pow(0.5 + 0.5 * sin(8.0 * p.x) * sin(8.0 * p.y), 8.0));
            vec3 col = vec3(0.0);
            col = mix(col, u_color_1, 0.5 * f);
            col = mix(col, u_color_2, dot(n, n) / 1.4);
            col = mix(col, u_color_3, 0.75 * o.y * o.y);
            col = mix(col, u_color_5, 0.15 * smoothEdge(1.2, 1.3, abs(n.x) + abs(n.y)));
            col = col * 2.0 * f;
            col = col * (0.5 + 0.5 * sqrt(16.0 * vUv.x * vUv.y * (1.0 - vUv.x) * (1.0 - vUv.y)));
            gl_FragColor = vec4(lut(col.r), 1.0);
        });

// The turns of the canvas and of each cell (u_rotateCanvas and u_rotateUnit,
// in degrees) arrive as their cosines and sines, computed once per render
// instead of four times per pixel (see DeriveUniforms).
const char* const kGridArray = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL(
    uniform vec2 u_resolution; uniform float u_time; uniform float u_scale; uniform float u_seed;
    uniform float u_w, u_h, u_x, u_y; uniform float u_amplitude; uniform float u_radius;
    uniform float u_borderwidth; uniform vec2 u_rotateCanvasTurn; uniform vec2 u_rotateUnitTurn;
    vec2 rotAbout(vec2 v, vec2 turn) {
        vec2 d = v - 0.5;
        return vec2(d.x * turn.x - d.y * turn.y, d.x * turn.y + d.y * turn.x) + 0.5;
    } void main() {
        vec2 st = rotAbout(gl_FragCoord.xy / u_resolution, u_rotateCanvasTurn);
        vec2 s = st * u_scale;
        vec2 m = mod(s, 10.0) / 10.0;
        float base = sin(dot(floor(s / 10.0), vec2(113.1, 17.81))) * u_seed;
        float pick = mod(floor((0.5 + 0.5 * cos(base)) * 100.0), 10.0) / 10.0;
        float alpha = 0.5 + u_amplitude * cos(u_time + base + 100.0);
        vec3 cell = u_color_1;
        if (pick > 0.8)
            cell = u_color_5;
        else if (pick > 0.6)
            cell = u_color_4;
        else if (pick > 0.4)
            cell = u_color_3;
        else if (pick > 0.2)
            cell = u_color_2;
        vec2 size = vec2(u_w, u_h);
        vec2 percent = (rotAbout(m, u_rotateUnitTurn) - vec2(u_x, u_y)) / size;
        vec2 dist = abs(percent - 0.5) - 0.5 + u_radius / size;
        float edge = length(max(dist, 0.0));
        vec3 c = u_color_0;
        if (edge >= (u_radius - u_borderwidth) / u_w && edge <= (u_radius + u_borderwidth) / u_w)
            c = cell * alpha + u_color_0 * (1.0 - alpha);
        gl_FragColor = vec4(c, 1.0);
    });

const char* const kStepGradient = KIVREL_GLSL_PRELUDE KIVREL_GLSL(uniform float u_time; void main() {
    float a = cos(u_time + distance(vUv, vec2(0.0, 0.0)) * 8.0) * 0.5 + 0.5;
    a += cos(u_time * 0.666 + distance(vUv, vec2(1.0, 0.0)) * 8.0) * 0.5 + 0.5;
    a += cos(u_time * 0.777 + distance(vUv, vec2(0.5, 1.3)) * 8.0) * 0.5 + 0.5;
    a = floor(a * 5.0) / 10.0;
    gl_FragColor = vec4(a, a, a, 1.0);
});

const char* const kAestheticFluid = KIVREL_GLSL_PRELUDE KIVREL_GLSL_COLORS6 KIVREL_GLSL(
    uniform vec2 u_resolution; uniform vec4 u_dye_0, u_dye_1, u_dye_2, u_dye_3, u_dye_4, u_dye_5;
    vec3 dye(vec3 colour, vec2 st, vec4 d, vec3 c) {
        float a = 1.0 - smoothEdge(d.z, d.w, distance(st, d.xy));
        return mix(colour, c, a);
    } void main() {
        vec2 st = gl_FragCoord.xy / u_resolution;
        vec3 colour = mix(u_color_0, u_color_1, st.x);
        colour = mix(colour, u_color_2, st.x * st.x - 0.04);
        colour = dye(colour, st, u_dye_0, u_color_0);
        colour = dye(colour, st, u_dye_1, u_color_1);
        colour = dye(colour, st, u_dye_2, u_color_2);
        colour = dye(colour, st, u_dye_3, u_color_3);
        colour = dye(colour, st, u_dye_4, u_color_4);
        colour = dye(colour, st, u_dye_5, u_color_5);
        gl_FragColor = vec4(colour, 1.0);
    });

std::array<StyleSpec, 10>& table()
{
    static std::array<StyleSpec, 10> rows { {
        { "wavy-waves", 6, kWavyWaves, nullptr, 0, true, false },
        { "blur-dot", 4, kFixedGrain, kBlurDot, 512, false, false },
        { "blur-gradient", 4, kGrain, kBlurGradient, 512, false, false },
        { "chaos-waves", 6, kGrain, kChaosWaves, 512, false, false },
        { "ambient-light", 6, kGrain, kAmbientLight, 512, false, false },
        { "curve-gradient", 6, kGrain, kCurveGradient, 1024, false, false },
        { "swirling-curves", 6, kGrain, kSwirlingCurves, 1024, false, false },
        { "grid-array", 6, kGrain, kGridArray, 2, false, false },
        { "step-gradient", 6, kGrain, kStepGradient, 2, false, false },
        { "aesthetic-fluid", 6, kWave, kAestheticFluid, 512, true, true },
    } };
    return rows;
}

// The fragment shaders of the rows as built in, for undoing a test's change.
const std::array<const char*, 10>& builtInFragmentShaders()
{
    static const std::array<const char*, 10> shaders = [] {
        std::array<const char*, 10> texts {};
        for (size_t k = 0; k < texts.size(); ++k)
            texts[k] = table()[k].fragmentShader;
        return texts;
    }();
    return shaders;
}

} // namespace

const char* const kVertexShader = "precision highp float;\n" KIVREL_GLSL(
    attribute vec3 position; attribute vec2 uv; uniform mat4 modelViewMatrix; uniform mat4 projectionMatrix;
    varying vec2 vUv; void main() {
        vUv = uv;
        gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
    });

const StyleSpec* GetStyleSpec(const std::string& name)
{
    for (const StyleSpec& row : table()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

bool ReplaceFragmentShaderForTests(const std::string& name, const char* fragmentShader)
{
    const std::array<const char*, 10>& builtIn = builtInFragmentShaders();
    for (size_t k = 0; k < table().size(); ++k) {
        if (table()[k].name == name) {
            table()[k].fragmentShader = fragmentShader ? fragmentShader : builtIn[k];
            return true;
        }
    }
    return false;
}

const StyleSpec* StyleTable(int* count)
{
    *count = int(table().size());
    return table().data();
}

} // namespace ColorBg
