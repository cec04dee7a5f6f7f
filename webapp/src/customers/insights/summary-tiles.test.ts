import { describe, expect, it } from "vitest";
import type { CustomerMetrics, FleetMetrics } from "./metrics";
import { distributionByType, financeTiles, fleetTiles, lastServiceSubtitle } from "./summary-tiles";

const UUID = "6f1c2a4e-8b3d-4c5e-9f7a-1b2c3d4e5f60";
const translate = (key: string, params?: Record<string, unknown>) =>
  params?.["count"] === undefined ? key : `${key}(${String(params["count"])})`;
const trend = (current: number) => ({ current, previous: 10, change: 50, trend: "up" as const });

const fleet: FleetMetrics = {
  equipment: { total: 3, byType: [{ typeName: "Car", count: 3 }] },
  costs: { totalRevenue: trend(15), averagePerEquipment: 5 },
  worksheets: { completedInPeriod: 4, inProgress: 1 },
  lastService: { equipmentName: "2019 Ford F-150", date: "2026-12-13T15:00:00Z" },
};

const metrics: CustomerMetrics = {
  outstandingBalance: trend(120),
  totalRevenue: trend(900),
  invoiceCounts: { paid: 6, overdue: 1, sent: 2, partialPaid: 0, total: 9 },
  lastPayment: { amount: 250, date: "2026-12-01T12:00:00Z", method: "E_TRANSFER" },
};

const byId = <T extends { id: string }>(tiles: T[]) =>
  Object.fromEntries(tiles.map((tile) => [tile.id, tile]));

describe("summary drill-downs", () => {
  it("leads the work-order tiles to the customer's worksheets", () => {
    const tiles = byId(fleetTiles(fleet, UUID, "en", translate));
    expect(tiles["completedWorkOrders"]?.drillDown).toBe(
      `/worksheets?customer=${UUID}&statusGroup=DONE&archived=true`,
    );
    expect(tiles["inProgressWorkOrders"]?.drillDown).toBe(
      `/worksheets?customer=${UUID}&statusGroup=IN_PROGRESS`,
    );
    expect(tiles["activeEquipment"]?.drillDown).toBeUndefined();
  });

  it("leads the finance tiles to the customer's invoices by status", () => {
    const tiles = byId(financeTiles(metrics, UUID, "en", translate));
    expect(tiles["outstandingBalance"]?.drillDown).toBe(
      `/invoices?customer=IS=${UUID}&status=SENT,PARTIAL_PAID,OVERDUE`,
    );
    expect(tiles["totalRevenue"]?.drillDown).toBe(`/invoices?customer=IS=${UUID}&status=PAID`);
    expect(tiles["invoicesPaid"]?.drillDown).toBe(`/invoices?customer=IS=${UUID}&status=PAID`);
    expect(tiles["invoicesOverdue"]?.drillDown).toBe(
      `/invoices?customer=IS=${UUID}&status=OVERDUE`,
    );
  });
});

describe("summary figures", () => {
  it("carries the trend of the revenue tiles and the titles and tooltips by key", () => {
    const revenue = byId(fleetTiles(fleet, UUID, "en", translate))["fleetRevenue"];
    expect(revenue).toMatchObject({
      title: "customer.label.fleetRevenue",
      tooltip: "customer.tooltip.fleetRevenue",
      value: 15,
      format: "currency",
      previous: 10,
      change: 50,
      trend: "up",
    });
  });

  it("shows a dash in every tile whose figures could not be read", () => {
    const tiles = [
      ...fleetTiles(null, UUID, "en", translate),
      ...financeTiles(null, UUID, "en", translate),
    ];
    expect(tiles.map((tile) => tile.value)).toEqual(Array(tiles.length).fill("—"));
  });

  it("names no equipment when none was serviced", () => {
    const quiet = { ...fleet, lastService: { equipmentName: null, date: null } };
    const last = byId(fleetTiles(quiet, UUID, "en", translate))["lastService"];
    expect(last).toMatchObject({ value: "label.none", subtitle: "customer.empty.noService" });
  });

  it("adds the last payment with its date and method only when it has a date", () => {
    const payment = byId(financeTiles(metrics, UUID, "en", translate))["lastPayment"];
    expect(payment).toMatchObject({
      value: 250,
      subtitle: "Dec 1, 2026 - payment.method.e_transfer",
    });
    const none = { ...metrics, lastPayment: { amount: null, date: null, method: null } };
    expect(byId(financeTiles(none, UUID, "en", translate))["lastPayment"]).toBeUndefined();
  });

  it("lists the distribution by type only with more than one type", () => {
    expect(distributionByType(fleet)).toEqual([]);
    const mixed = [
      { typeName: "Car", count: 2 },
      { typeName: "Trailer", count: 1 },
    ];
    expect(distributionByType({ ...fleet, equipment: { total: 3, byType: mixed } })).toEqual(mixed);
    expect(distributionByType(null)).toEqual([]);
  });
});

describe("last service", () => {
  const now = new Date(2026, 11, 15, 10, 0);

  it.each([
    ["today", new Date(2026, 11, 15, 7, 0), "customer.label.today"],
    [
      "yesterday, even late in the evening",
      new Date(2026, 11, 14, 23, 30),
      "customer.label.yesterday",
    ],
    ["days ago with the count", new Date(2026, 11, 5, 12, 0), "customer.label.daysAgo(10)"],
  ])("%s", (_case, date, ago) => {
    expect(lastServiceSubtitle(date.toISOString(), "en", translate, now).split(" · ")[0]).toBe(ago);
  });

  it("writes the date the Canadian way of the interface language", () => {
    const date = new Date(2026, 10, 3, 12).toISOString();
    expect(lastServiceSubtitle(date, "en", translate, now)).toBe(
      "customer.label.daysAgo(42) · Nov 3, 2026",
    );
    expect(lastServiceSubtitle(date, "fr", translate, now)).toBe(
      "customer.label.daysAgo(42) · 3 nov. 2026",
    );
  });
});
