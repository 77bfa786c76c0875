#pragma once
// SvgChart: small inline SVG charts (grouped or stacked bars, lines) with axes, ticks and a legend.

#include <string>
#include <vector>

namespace analytics {

struct ChartSeries {
  std::string name;
  /// CSS colour.
  std::string color;
  /// One value per category (bars) or per point (lines).
  std::vector<double> values;
  /// Line charts: the x of each value.
  std::vector<double> xs;
};

struct ChartOptions {
  int width = 1080;
  int height = 340;
  std::string yLabel;
  std::string xLabel;
  /// Bars: stack the series instead of placing them side by side.
  bool stacked = false;
};

class SvgChart {
 public:
  /// Bars over named categories.
  static std::string Bars(const std::vector<std::string>& categories, const std::vector<ChartSeries>& series,
                          const ChartOptions& options);
  /// Lines over a numeric x axis (each series its own xs).
  static std::string Lines(const std::vector<ChartSeries>& series, const ChartOptions& options);
  /// Escapes text for HTML and SVG.
  static std::string Escape(const std::string& text);
  /// A "nice" axis maximum and step for values up to `max`.
  static void NiceAxis(double max, double& top, double& step);
};

}  // namespace analytics
