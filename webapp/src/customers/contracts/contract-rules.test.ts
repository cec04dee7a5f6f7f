import { describe, expect, it } from "vitest";
import {
  daysToEnd,
  expiringInDays,
  formatContractDay,
  formatContractMoney,
  formatPercent,
} from "./contract-rules";

const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, " ");

describe("days to the end of a contract", () => {
  it.each([
    ["tomorrow, early in the morning", new Date(2026, 11, 15, 0, 30), "2026-12-16", 1],
    ["tomorrow, late in the evening", new Date(2026, 11, 15, 23, 30), "2026-12-16", 1],
    ["today", new Date(2026, 11, 15, 9), "2026-12-15", 0],
    ["in 31 days", new Date(2026, 11, 15, 9), "2027-01-15", 31],
    ["yesterday", new Date(2026, 11, 15, 9), "2026-12-14", -1],
  ])("%s", (_case, now, endDate, days) => {
    expect(daysToEnd(endDate, now)).toBe(days);
  });
});

describe("expiring badge", () => {
  const now = new Date(2026, 11, 15, 9);

  it.each([
    ["ending tomorrow", "2026-12-16", 1],
    ["ending in 30 days", "2027-01-14", 30],
    ["ending in 31 days", "2027-01-15", null],
    ["ending today", "2026-12-15", null],
    ["already ended", "2026-12-01", null],
    ["without end", null, null],
  ])("%s", (_case, endDate, expected) => {
    expect(expiringInDays(endDate, now)).toBe(expected);
  });
});

describe("contract display", () => {
  it.each([
    [95.5, "en-CA", "$95.50"],
    [95.5, "fr-CA", "95,50 $"],
    [null, "en-CA", "—"],
  ])("writes %s as Canadian dollars in %s", (amount, locale, expected) => {
    expect(plain(formatContractMoney(amount, locale))).toBe(expected);
  });

  it("writes percentages and days, with a dash for none", () => {
    expect(formatPercent(12.5)).toBe("12.5%");
    expect(formatPercent(0)).toBe("0%");
    expect(formatPercent(null)).toBe("—");
    expect(formatContractDay("2026-03-04", "en-CA")).toBe("2026-03-04");
    expect(formatContractDay("2026-03-04", "en-US")).toBe("3/4/2026");
    expect(formatContractDay(null)).toBe("—");
  });
});
