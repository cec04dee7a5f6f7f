/**
 * The summary's metric tiles: which figure each shows, in which format, with
 * which title and tooltip, and where its drill-down leads.
 */
import { differenceInCalendarDays } from "date-fns";
import type { MetricFormat, MetricTrend } from "../../dashboard/metric-card/metric-format";
import type { Language } from "../../core/i18n/i18n";
import type { CustomerMetrics, FleetMetrics, TrendMetric } from "./metrics";

type Translate = (key: string, params?: Record<string, unknown>) => string;

export interface Tile {
  id: string;
  title: string;
  tooltip: string;
  /** Text is shown as it is: "—" for a figure that could not be read. */
  value: number | string;
  format: MetricFormat;
  previous?: number;
  change?: number;
  trend?: MetricTrend;
  subtitle?: string;
  drillDown?: string;
}

const UNREAD = "—";

function tile(
  id: string,
  translate: Translate,
  value: number | string | undefined,
  format: MetricFormat,
  extra: Partial<Tile> = {},
): Tile {
  return {
    id,
    title: translate(`customer.label.${id}`),
    tooltip: translate(`customer.tooltip.${id}`),
    value: value ?? UNREAD,
    format,
    ...extra,
  };
}

function comparison(metric: TrendMetric | undefined): Partial<Tile> {
  if (!metric) return {};
  return { previous: metric.previous, change: metric.change, trend: metric.trend };
}

function shortDate(iso: string, language: Language): string {
  return new Date(iso).toLocaleDateString(language === "fr" ? "fr-CA" : "en-CA", {
    year: "numeric",
    month: "short",
    day: "numeric",
  });
}

/** "<days ago> · <date>", or the no-service text without a date. */
export function lastServiceSubtitle(
  date: string | null,
  language: Language,
  translate: Translate,
  now: Date = new Date(),
): string {
  if (!date) return translate("customer.empty.noService");
  const days = differenceInCalendarDays(now, new Date(date));
  const ago =
    days === 0
      ? translate("customer.label.today")
      : days === 1
        ? translate("customer.label.yesterday")
        : translate("customer.label.daysAgo", { count: days });
  return `${ago} · ${shortDate(date, language)}`;
}

const worksheets = (query: string) => `/worksheets?${query}`;
const invoices = (uuid: string, status: string) => `/invoices?customer=IS=${uuid}&status=${status}`;

export function fleetTiles(
  fleet: FleetMetrics | null,
  customerUuid: string,
  language: Language,
  translate: Translate,
  now: Date = new Date(),
): Tile[] {
  const revenue = fleet?.costs.totalRevenue;
  return [
    tile("activeEquipment", translate, fleet?.equipment.total, "number"),
    tile("fleetRevenue", translate, revenue?.current, "currency", comparison(revenue)),
    tile("averagePerEquipment", translate, fleet?.costs.averagePerEquipment, "currency"),
    tile("completedWorkOrders", translate, fleet?.worksheets.completedInPeriod, "number", {
      drillDown: worksheets(`customer=${customerUuid}&statusGroup=DONE&archived=true`),
    }),
    tile("inProgressWorkOrders", translate, fleet?.worksheets.inProgress, "number", {
      drillDown: worksheets(`customer=${customerUuid}&statusGroup=IN_PROGRESS`),
    }),
    tile(
      "lastService",
      translate,
      fleet ? (fleet.lastService.equipmentName ?? translate("label.none")) : undefined,
      "number",
      fleet
        ? { subtitle: lastServiceSubtitle(fleet.lastService.date, language, translate, now) }
        : {},
    ),
  ];
}

/** The equipment count per type, listed only when the fleet has more than one type. */
export function distributionByType(
  fleet: FleetMetrics | null,
): FleetMetrics["equipment"]["byType"] {
  const byType = fleet?.equipment.byType ?? [];
  return byType.length > 1 ? byType : [];
}

export function financeTiles(
  metrics: CustomerMetrics | null,
  customerUuid: string,
  language: Language,
  translate: Translate,
): Tile[] {
  const tiles = [
    tile("outstandingBalance", translate, metrics?.outstandingBalance.current, "currency", {
      ...comparison(metrics?.outstandingBalance),
      drillDown: invoices(customerUuid, "SENT,PARTIAL_PAID,OVERDUE"),
    }),
    tile("totalRevenue", translate, metrics?.totalRevenue.current, "currency", {
      ...comparison(metrics?.totalRevenue),
      drillDown: invoices(customerUuid, "PAID"),
    }),
    tile("invoicesPaid", translate, metrics?.invoiceCounts.paid, "number", {
      drillDown: invoices(customerUuid, "PAID"),
    }),
    tile("invoicesOverdue", translate, metrics?.invoiceCounts.overdue, "number", {
      drillDown: invoices(customerUuid, "OVERDUE"),
    }),
  ];
  const payment = metrics?.lastPayment;
  if (payment?.date) {
    const method = payment.method
      ? ` - ${translate(`payment.method.${payment.method.toLowerCase()}`)}`
      : "";
    tiles.push(
      tile("lastPayment", translate, payment.amount ?? UNREAD, "currency", {
        subtitle: `${shortDate(payment.date, language)}${method}`,
      }),
    );
  }
  return tiles;
}
