import { describe, expect, it } from "vitest";
import { monthsBack, periodRange } from "./period-presets";

/** Noon UTC, the same calendar day in every zone used below. */
const at = (day: string) => new Date(`${day}T12:00:00Z`);

describe("period presets", () => {
  it.each([
    ["7d", "2025-03-10", "2025-03-03", "2025-03-10"],
    ["30d", "2025-03-10", "2025-02-08", "2025-03-10"],
    ["90d", "2025-03-10", "2024-12-10", "2025-03-10"],
    ["6m", "2025-03-10", "2024-09-10", "2025-03-10"],
    ["12m", "2024-02-29", "2023-03-01", "2024-02-29"],
    ["6m", "2025-08-31", "2025-03-03", "2025-08-31"],
    ["6m", "2024-08-31", "2024-03-02", "2024-08-31"],
    ["current_month", "2024-02-10", "2024-02-01", "2024-02-29"],
    ["last_month", "2025-03-31", "2025-02-01", "2025-02-28"],
    ["last_month", "2025-01-15", "2024-12-01", "2024-12-31"],
    ["current_quarter", "2025-08-15", "2025-07-01", "2025-09-30"],
    ["last_quarter", "2025-02-15", "2024-10-01", "2024-12-31"],
    ["last_quarter", "2025-05-31", "2025-01-01", "2025-03-31"],
    ["current_year", "2025-06-01", "2025-01-01", "2025-12-31"],
    ["last_year", "2025-06-01", "2024-01-01", "2024-12-31"],
    ["yesterday", "2025-06-01", "", ""],
    ["toString", "2025-06-01", "", ""],
  ])("%s asked on %s gives %s to %s", (code, today, start, end) => {
    expect(periodRange(code, at(today), "UTC")).toEqual({ start, end });
  });

  it("counts days in the given time zone, not in UTC", () => {
    // 1 March 08:00 in Tokyo is still 28 February in UTC.
    const instant = new Date("2025-02-28T23:00:00Z");
    expect(periodRange("current_month", instant, "Asia/Tokyo")).toEqual({
      start: "2025-03-01",
      end: "2025-03-31",
    });
    expect(periodRange("current_month", instant, "America/Toronto")).toEqual({
      start: "2025-02-01",
      end: "2025-02-28",
    });
    // 1 September in Tokyo, still 31 August in UTC.
    expect(periodRange("6m", new Date("2025-08-31T20:00:00Z"), "Asia/Tokyo")).toEqual({
      start: "2025-03-01",
      end: "2025-09-01",
    });
  });

  it("moves a date back by months keeping its day number, carrying over", () => {
    expect(monthsBack(new Date(2025, 4, 31), 1)).toEqual(new Date(2025, 4, 1));
    expect(monthsBack(new Date(2025, 2, 15), 12)).toEqual(new Date(2024, 2, 15));
  });
});
