/*
 * Builds bar and line charts as SVG text by appending elements to one string. Both chart functions
 * scan the data for its maximum, let YAxis draw the grid and return the value at the top of the
 * scale, map the data to pixels with it, and finish with the base line and the legend. SVG paints
 * in document order, so this sequence also puts the grid behind the data. No state is kept between
 * calls; the margins and the scale top are what tie the grid to the data, so both must use the
 * same ones.
 */
#include "tools/analytics/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace analytics {
namespace {

// Margins around the plot in viewBox units, leaving room for tick labels, axis titles and the
// legend. The default 1080 x 340 chart keeps a plot of 1000 x 248.
constexpr int kLeft = 64, kRight = 16, kTop = 34, kBottom = 58;

std::string Num(double v) {
  char buf[32];
  // Tick values come from repeated addition and may miss a whole number by a rounding error; the
  // tolerance prints them without decimals. Others get three significant digits, so
  // 0.6000000000000001 reads "0.6".
  if (std::fabs(v - std::round(v)) < 1e-9) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.3g", v);
  }
  return buf;
}

std::string Px(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The viewBox fixes the coordinate system while width="100%" lets the page scale the picture, so
// all positions here are in `options` units, not screen pixels.
std::string Open(const ChartOptions& o) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(o.width) + " " +
         std::to_string(o.height) + "\" width=\"100%\" role=\"img\" font-family=\"system-ui, sans-serif\" font-size=\"13\">";
}

std::string Legend(const std::vector<ChartSeries>& series, int width) {
  std::string out;
  double x = kLeft;
  for (const ChartSeries& s : series) {
    out += "<rect x=\"" + Px(x) + "\" y=\"10\" width=\"12\" height=\"12\" rx=\"2\" fill=\"" + s.color + "\"/>";
    out += "<text x=\"" + Px(x + 17) + "\" y=\"21\" fill=\"#333\">" + SvgChart::Escape(s.name) + "</text>";
    // There are no text metrics here, so the entry width is estimated: 30 for swatch and gaps plus
    // 7.5 per byte of the name. A six-letter name advances x by 75.
    x += 30 + 7.5 * static_cast<double>(s.name.size());
    // Stops once the next entry would begin within 120 units of the right edge. Series past that
    // point are still drawn but have no legend entry.
    if (x > width - 120) break;
  }
  return out;
}

/// The y grid with labels; returns the scale top.
double YAxis(std::string& out, double max, const ChartOptions& o) {
  double top = 1, step = 1;
  // NiceAxis gives a top above zero even when `max` is 0, which the divisions by `top` here and in
  // the callers depend on.
  SvgChart::NiceAxis(max, top, step);
  const double plotH = o.height - kTop - kBottom;
  // The extra hundredth of a step keeps the topmost grid line when the accumulated `v` lands
  // slightly above `top`.
  for (double v = 0; v <= top + step * 0.01; v += step) {
    // SVG y grows downwards, so values are subtracted from the bottom of the plot: at height 340,
    // zero lies at y 282 and `top` at y 34.
    const double y = kTop + plotH - plotH * v / top;
    out += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(o.width - kRight) + "\" y1=\"" +
           Px(y) + "\" y2=\"" + Px(y) + "\" stroke=\"#e3e3e3\"/>";
    out += "<text x=\"" + std::to_string(kLeft - 8) + "\" y=\"" + Px(y + 4) + "\" text-anchor=\"end\" fill=\"#666\">" +
           Num(v) + "</text>";
  }
  if (!o.yLabel.empty())
    out += "<text transform=\"translate(16," + Px(kTop + plotH / 2) + ") rotate(-90)\" text-anchor=\"middle\" fill=\"#444\">" +
           SvgChart::Escape(o.yLabel) + "</text>";
  if (!o.xLabel.empty())
    out += "<text x=\"" + Px(kLeft + (o.width - kLeft - kRight) / 2.0) + "\" y=\"" + std::to_string(o.height - 8) +
           "\" text-anchor=\"middle\" fill=\"#444\">" + SvgChart::Escape(o.xLabel) + "</text>";
  return top;
}

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again. Quotes are
// covered too, which makes the result usable inside attribute values. UTF-8 bytes pass through
// unchanged.
std::string SvgChart::Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

void SvgChart::NiceAxis(double max, double& top, double& step) {
  // Written as a negation so that NaN also lands here, along with zero and negative values; the
  // logarithm below needs a positive number.
  if (!(max > 0)) {
    top = 1;
    step = 1;
    return;
  }
  // Aims at about five steps and rounds the step up to 1, 2, 5 or 10 times a power of ten. For max
  // 37, raw is 7.4 and mag 1, so the step is 10 and the top 40; for max 12 they are 5 and 15.
  const double raw = max / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / mag;
  step = (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * mag;
  // The small subtraction stops a quotient just above a whole number from adding an empty step;
  // the next line restores the step if `top` then falls short of `max`.
  top = std::ceil(max / step - 1e-9) * step;
  if (top < max) top += step;
}

std::string SvgChart::Bars(const std::vector<std::string>& categories, const std::vector<ChartSeries>& series,
                           const ChartOptions& o) {
  std::string out = Open(o);
  double max = 0;
  for (size_t c = 0; c < categories.size(); ++c) {
    double sum = 0, single = 0;
    for (const ChartSeries& s : series) {
      // A series may be shorter than the category list; its missing values count as zero.
      const double v = c < s.values.size() ? s.values[c] : 0;
      sum += v;
      single = std::max(single, v);
    }
    // Stacked bars need room for the sum of a category, grouped bars only for its tallest: values
    // 3 and 4 give 7 or 4.
    max = std::max(max, o.stacked ? sum : single);
  }
  const double top = YAxis(out, max, o);
  const double plotW = o.width - kLeft - kRight, plotH = o.height - kTop - kBottom;
  const double slot = categories.empty() ? plotW : plotW / static_cast<double>(categories.size());
  const size_t groups = o.stacked ? 1 : std::max<size_t>(1, series.size());
  // A group fills 78% of its slot, with each bar held between 2 and 90 units. Ten categories of
  // two series on a 1000-unit plot give slots of 100 and bars of 39, the first starting at x 75.
  const double barW = std::min(90.0, std::max(2.0, slot * 0.78 / static_cast<double>(groups)));
  // Thins the labels so they do not run together: up to 29 categories are all labelled, 30 to 59
  // every second one, 100 every fourth.
  const size_t labelEvery = std::max<size_t>(1, categories.size() / 30 + 1);
  for (size_t c = 0; c < categories.size(); ++c) {
    const double groupW = barW * static_cast<double>(groups);
    const double x0 = kLeft + slot * static_cast<double>(c) + (slot - groupW) / 2;
    double base = 0;
    for (size_t i = 0; i < series.size(); ++i) {
      const double v = c < series[i].values.size() ? series[i].values[c] : 0;
      if (v <= 0) continue;
      const double h = plotH * v / top;
      const double x = o.stacked ? x0 : x0 + barW * static_cast<double>(i);
      // `base` is the sum already stacked in this category and stays 0 for grouped bars. A rect is
      // placed by its top edge, hence the extra `- h`.
      const double y = kTop + plotH - plotH * base / top - h;
      out += "<rect x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" width=\"" + Px(barW - 1) + "\" height=\"" + Px(h) +
             "\" fill=\"" + series[i].color + "\"><title>" + Escape(categories[c] + " · " + series[i].name + ": " + Num(v)) +
             "</title></rect>";
      if (o.stacked) base += v;
    }
    if (c % labelEvery == 0)
      out += "<text x=\"" + Px(kLeft + slot * (static_cast<double>(c) + 0.5)) + "\" y=\"" +
             Px(kTop + plotH + 18) + "\" text-anchor=\"middle\" fill=\"#555\">" + Escape(categories[c]) + "</text>";
  }
  out += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(o.width - kRight) + "\" y1=\"" +
         Px(kTop + plotH) + "\" y2=\"" + Px(kTop + plotH) + "\" stroke=\"#999\"/>";
  out += Legend(series, o.width);
  return out + "</svg>";
}

std::string SvgChart::Lines(const std::vector<ChartSeries>& series, const ChartOptions& o) {
  std::string out = Open(o);
  double maxY = 0, minX = 0, maxX = 0;
  bool any = false;
  for (const ChartSeries& s : series)
    for (size_t i = 0; i < s.values.size() && i < s.xs.size(); ++i) {
      maxY = std::max(maxY, s.values[i]);
      // The first point sets both x limits; starting from 0 instead would stretch the range of
      // data that lies far from zero. `maxY` does start at 0, as the y axis does.
      minX = any ? std::min(minX, s.xs[i]) : s.xs[i];
      maxX = any ? std::max(maxX, s.xs[i]) : s.xs[i];
      any = true;
    }
  // No points, or points sharing one x, become a range of 1.
  if (maxX <= minX) maxX = minX + 1;
  const double top = YAxis(out, maxY, o);
  const double plotW = o.width - kLeft - kRight, plotH = o.height - kTop - kBottom;
  double xTop = 1, xStep = 1;
  // The axis covers the distance from the leftmost point, and tick labels count from there: xs
  // from 10 to 47 span 37 and get ticks 0, 10, 20, 30 and 40. The points below are shifted by
  // `minX` to match.
  NiceAxis(maxX - minX, xTop, xStep);
  for (double v = 0; v <= xTop + xStep * 0.01; v += xStep) {
    const double x = kLeft + plotW * v / xTop;
    out += "<text x=\"" + Px(x) + "\" y=\"" + Px(kTop + plotH + 18) + "\" text-anchor=\"middle\" fill=\"#555\">" +
           Num(v) + "</text>";
  }
  for (const ChartSeries& s : series) {
    std::string points;
    for (size_t i = 0; i < s.values.size() && i < s.xs.size(); ++i) {
      const double x = kLeft + plotW * (s.xs[i] - minX) / xTop;
      const double y = kTop + plotH - plotH * s.values[i] / top;
      points += Px(x) + "," + Px(y) + " ";
    }
    out += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" points=\"" +
           points + "\"/>";
  }
  out += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(o.width - kRight) + "\" y1=\"" +
         Px(kTop + plotH) + "\" y2=\"" + Px(kTop + plotH) + "\" stroke=\"#999\"/>";
  out += Legend(series, o.width);
  return out + "</svg>";
}

}  // namespace analytics
