import { describe, expect, it } from "vitest";
import { dayOf, defaultRange, rangeOfDays } from "./date-range";

describe("summary period", () => {
  it.each([
    [
      "same day six months back, same time",
      new Date(2026, 11, 15, 9, 30),
      new Date(2026, 5, 15, 9, 30),
    ],
    ["a day the month lacks carries over", new Date(2026, 7, 31, 12), new Date(2026, 2, 3, 12)],
    ["into a leap February's next month", new Date(2028, 7, 31, 12), new Date(2028, 2, 2, 12)],
    ["across the year", new Date(2027, 1, 10, 8), new Date(2026, 7, 10, 8)],
  ])("%s", (_case, now, start) => {
    expect(defaultRange(now)).toEqual({ start, end: now });
  });

  it("covers whole local days when chosen by day", () => {
    const range = rangeOfDays("2026-01-05", "2026-01-07");
    expect(range?.start).toEqual(new Date(2026, 0, 5, 0, 0, 0, 0));
    expect(range?.end).toEqual(new Date(2026, 0, 7, 23, 59, 59, 999));
    expect(range && dayOf(range.end)).toBe("2026-01-07");
  });

  it.each([
    ["an end before the start", "2026-02-01", "2026-01-31"],
    ["an emptied input", "", "2026-01-31"],
    ["a malformed day", "2026-13-01", "2026-12-31"],
  ])("refuses %s", (_case, start, end) => {
    expect(rangeOfDays(start, end)).toBeNull();
  });

  it("accepts a single day", () => {
    expect(rangeOfDays("2026-03-04", "2026-03-04")).not.toBeNull();
  });
});
