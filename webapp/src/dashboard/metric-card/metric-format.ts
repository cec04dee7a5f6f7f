/**
 * What a metric card shows: its value in the card's format, the comparison badge
 * and the badge's tooltip lines. Figures are written the Canadian French way in
 * both interface languages, as the shop's reports are.
 */

export type MetricFormat = "currency" | "percentage" | "number";
export type MetricTrend = "up" | "down" | "neutral";

const NUMBER_LOCALE = "fr-CA";

const currency = new Intl.NumberFormat(NUMBER_LOCALE, {
  style: "currency",
  currency: "CAD",
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});
const plainNumber = new Intl.NumberFormat(NUMBER_LOCALE);

/** Text is shown as it is; a missing value counts as 0. */
export function formatMetricValue(
  value: number | string | null | undefined,
  format: MetricFormat = "number",
): string {
  if (typeof value === "string") return value;
  const amount = value ?? 0;
  switch (format) {
    case "currency":
      return currency.format(amount);
    case "percentage":
      return `${amount.toFixed(1)}%`;
    default:
      return plainNumber.format(amount);
  }
}

export interface ChangeBadge {
  trend: MetricTrend;
  text: string;
}

/** The comparison badge: present only with a change and once loaded. */
export function changeBadge(
  change: number | null | undefined,
  trend: MetricTrend | undefined,
  loading: boolean,
): ChangeBadge | null {
  if (loading || change === null || change === undefined) return null;
  return { trend: trend ?? "neutral", text: `${Math.abs(change).toFixed(1)}%` };
}

export interface ComparisonFigures {
  current: number | string | null | undefined;
  previous: number | null | undefined;
  change: number | null | undefined;
  format?: MetricFormat;
}

type Translate = (key: string) => string;

/** The badge's tooltip, one entry per line; null without both a change and a previous value. */
export function comparisonTooltip(
  figures: ComparisonFigures,
  translate: Translate,
): string[] | null {
  const { current, previous, change, format } = figures;
  if (change === null || change === undefined || previous === null || previous === undefined) {
    return null;
  }
  const periods = [
    `${translate("dashboard.label.currentPeriod")}: ${formatMetricValue(current, format)}`,
    `${translate("dashboard.label.previousPeriod")}: ${formatMetricValue(previous, format)}`,
    "",
  ];
  if (previous === 0) {
    const grew = typeof current === "number" && current > 0;
    return grew
      ? [...periods, translate("dashboard.message.newData")]
      : [translate("dashboard.message.noData")];
  }
  const sign = change >= 0 ? "+" : "";
  return [...periods, `${translate("dashboard.label.variation")}: ${sign}${change}%`];
}
