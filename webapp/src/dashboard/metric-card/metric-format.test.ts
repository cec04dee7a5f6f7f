import { describe, expect, it } from "vitest";
import { changeBadge, comparisonTooltip, formatMetricValue } from "./metric-format";

// Intl writes fr-CA amounts with narrow no-break spaces; compare on plain spaces.
const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, " ");

describe("metric value", () => {
  it.each([
    ["currency without decimals", 1234.56, "currency", "1 235 $"],
    ["percentage with one decimal", 12.345, "percentage", "12.3%"],
    ["number in the Canadian French format", 12345.5, "number", "12 345,5"],
    ["a missing value counts as 0", undefined, "currency", "0 $"],
    ["null counts as 0", null, "number", "0"],
    ["text is shown as it is", "N/A", "currency", "N/A"],
  ] as const)("%s", (_case, value, format, expected) => {
    expect(plain(formatMetricValue(value, format))).toBe(expected);
  });
});

describe("comparison badge", () => {
  it.each([
    ["absolute value with one decimal", -12.34, "down", false, { trend: "down", text: "12.3%" }],
    ["neutral when no trend is given", 0, undefined, false, { trend: "neutral", text: "0.0%" }],
    ["none without a change", undefined, "up", false, null],
    ["none while loading", 5, "up", true, null],
  ] as const)("%s", (_case, change, trend, loading, expected) => {
    expect(changeBadge(change, trend, loading)).toEqual(expected);
  });
});

describe("comparison tooltip", () => {
  const translate = (key: string) => key.split(".").pop() ?? key;

  it("shows both periods and the signed variation", () => {
    expect(
      comparisonTooltip(
        { current: 150, previous: 100, change: 50, format: "currency" },
        translate,
      )?.map(plain),
    ).toEqual(["currentPeriod: 150 $", "previousPeriod: 100 $", "", "variation: +50%"]);
  });

  it("keeps the minus of a fall and writes 0 with a plus", () => {
    expect(comparisonTooltip({ current: 50, previous: 100, change: -50 }, translate)?.[3]).toBe(
      "variation: -50%",
    );
    expect(comparisonTooltip({ current: 5, previous: 5, change: 0 }, translate)?.[3]).toBe(
      "variation: +0%",
    );
  });

  it("announces new data when there was nothing before", () => {
    expect(comparisonTooltip({ current: 3, previous: 0, change: 100 }, translate)).toEqual([
      "currentPeriod: 3",
      "previousPeriod: 0",
      "",
      "newData",
    ]);
  });

  it("says there is no data when both periods are empty", () => {
    expect(comparisonTooltip({ current: 0, previous: 0, change: 0 }, translate)).toEqual([
      "noData",
    ]);
  });

  it("is absent without a previous value or a change", () => {
    expect(
      comparisonTooltip({ current: 3, previous: undefined, change: 10 }, translate),
    ).toBeNull();
    expect(comparisonTooltip({ current: 3, previous: 2, change: null }, translate)).toBeNull();
  });
});
