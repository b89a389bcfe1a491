#!/usr/bin/env python3
"""Prints the reference table of ease_test.cpp.

Robert Penner's easing equations in their published form, f(t, b, c, d) with b = 0, c = 1,
d = 1 (back overshoot 1.70158; elastic amplitude 1, period d*0.3, or d*0.3*1.5 in-out), and the
flash curves from their documented definition (three passes; each pass plain, quadratic in, out or
in-out). Run: python3 tests/anim/ease_reference.py
"""
import math

def linear(t, b, c, d): return c * t / d + b
def in_sine(t, b, c, d): return -c * math.cos(t / d * (math.pi / 2)) + c + b
def out_sine(t, b, c, d): return c * math.sin(t / d * (math.pi / 2)) + b
def in_out_sine(t, b, c, d): return -c / 2 * (math.cos(math.pi * t / d) - 1) + b
def in_quad(t, b, c, d): t /= d; return c * t * t + b
def out_quad(t, b, c, d): t /= d; return -c * t * (t - 2) + b
def in_out_quad(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t * t + b
    t -= 1
    return -c / 2 * (t * (t - 2) - 1) + b
def in_cubic(t, b, c, d): t /= d; return c * t ** 3 + b
def out_cubic(t, b, c, d): t = t / d - 1; return c * (t ** 3 + 1) + b
def in_out_cubic(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 3 + b
    t -= 2
    return c / 2 * (t ** 3 + 2) + b
def in_quart(t, b, c, d): t /= d; return c * t ** 4 + b
def out_quart(t, b, c, d): t = t / d - 1; return -c * (t ** 4 - 1) + b
def in_out_quart(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 4 + b
    t -= 2
    return -c / 2 * (t ** 4 - 2) + b
def in_quint(t, b, c, d): t /= d; return c * t ** 5 + b
def out_quint(t, b, c, d): t = t / d - 1; return c * (t ** 5 + 1) + b
def in_out_quint(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 5 + b
    t -= 2
    return c / 2 * (t ** 5 + 2) + b
def in_expo(t, b, c, d): return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b
def out_expo(t, b, c, d): return b + c if t == d else c * (-2 ** (-10 * t / d) + 1) + b
def in_out_expo(t, b, c, d):
    if t == 0: return b
    if t == d: return b + c
    t /= d / 2
    if t < 1: return c / 2 * 2 ** (10 * (t - 1)) + b
    t -= 1
    return c / 2 * (-2 ** (-10 * t) + 2) + b
def in_circ(t, b, c, d): t /= d; return -c * (math.sqrt(1 - t * t) - 1) + b
def out_circ(t, b, c, d): t = t / d - 1; return c * math.sqrt(1 - t * t) + b
def in_out_circ(t, b, c, d):
    t /= d / 2
    if t < 1: return -c / 2 * (math.sqrt(1 - t * t) - 1) + b
    t -= 2
    return c / 2 * (math.sqrt(1 - t * t) + 1) + b
def in_elastic(t, b, c, d, a=1.0):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    p = d * 0.3
    if a < abs(c): a = c; s = p / 4
    else: s = p / (2 * math.pi) * math.asin(c / a)
    t -= 1
    return -(a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
def out_elastic(t, b, c, d, a=1.0):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    p = d * 0.3
    if a < abs(c): a = c; s = p / 4
    else: s = p / (2 * math.pi) * math.asin(c / a)
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) + c + b
def in_out_elastic(t, b, c, d, a=1.0):
    if t == 0: return b
    t /= d / 2
    if t == 2: return b + c
    p = d * (0.3 * 1.5)
    if a < abs(c): a = c; s = p / 4
    else: s = p / (2 * math.pi) * math.asin(c / a)
    if t < 1:
        t -= 1
        return -0.5 * (a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
    t -= 1
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) * 0.5 + c + b
def in_back(t, b, c, d, s=1.70158): t /= d; return c * t * t * ((s + 1) * t - s) + b
def out_back(t, b, c, d, s=1.70158): t = t / d - 1; return c * (t * t * ((s + 1) * t + s) + 1) + b
def in_out_back(t, b, c, d, s=1.70158):
    t /= d / 2
    s *= 1.525
    if t < 1: return c / 2 * (t * t * ((s + 1) * t - s)) + b
    t -= 2
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b
def out_bounce(t, b, c, d):
    t /= d
    if t < 1 / 2.75: return c * (7.5625 * t * t) + b
    if t < 2 / 2.75: t -= 1.5 / 2.75; return c * (7.5625 * t * t + 0.75) + b
    if t < 2.5 / 2.75: t -= 2.25 / 2.75; return c * (7.5625 * t * t + 0.9375) + b
    t -= 2.625 / 2.75
    return c * (7.5625 * t * t + 0.984375) + b
def in_bounce(t, b, c, d): return c - out_bounce(d - t, 0, c, d) + b
def in_out_bounce(t, b, c, d):
    if t < d / 2: return in_bounce(t * 2, 0, c, d) * 0.5 + b
    return out_bounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b

def flash(shape):
    def f(t, b, c, d):
        passes = 3
        k = min(int(math.floor(t / d * passes)), passes - 1)
        x = t / d * passes - k
        y = shape(x, 0, 1, 1)
        return b + c * (y if k % 2 == 0 else 1 - y)
    return f

CURVES = [out_quad, linear,
          in_sine, out_sine, in_out_sine, in_quad, out_quad, in_out_quad,
          in_cubic, out_cubic, in_out_cubic, in_quart, out_quart, in_out_quart,
          in_quint, out_quint, in_out_quint, in_expo, out_expo, in_out_expo,
          in_circ, out_circ, in_out_circ, in_elastic, out_elastic, in_out_elastic,
          in_back, out_back, in_out_back, in_bounce, out_bounce, in_out_bounce,
          flash(linear), flash(in_quad), flash(out_quad), flash(in_out_quad)]
TIMES = [0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0]

print("// t = " + ", ".join(str(t) for t in TIMES))
for number, curve in enumerate(CURVES):
    values = ", ".join("%.9f" % curve(t, 0.0, 1.0, 1.0) for t in TIMES)
    print("    {%d, {%s}}," % (number, values))
