import { describe, expect, it } from "vitest";
import type { SortConfig } from "../types";
import { flippedOrder, sortForField, sortOrderTooltipKey } from "./sort-controls";

describe("sort controls", () => {
  it.each<[string, SortConfig | null, SortConfig]>([
    ["no sort: ascending", null, { field: "dueAt", order: "asc" }],
    ["ascending stays", { field: "number", order: "asc" }, { field: "dueAt", order: "asc" }],
    ["descending stays", { field: "number", order: "desc" }, { field: "dueAt", order: "desc" }],
  ])("choosing a field keeps the order (%s)", (_, current, expected) => {
    expect(sortForField("dueAt", current)).toEqual(expected);
  });

  it.each<[SortConfig | null, string | null, string]>([
    [null, null, "tooltip.selectSortField"],
    [{ field: "dueAt", order: "asc" }, "desc", "tooltip.sortAscending"],
    [{ field: "dueAt", order: "desc" }, "asc", "tooltip.sortDescending"],
  ])("the order button on %j flips to %s and says %s", (current, flipped, tooltip) => {
    expect(flippedOrder(current)).toBe(flipped);
    expect(sortOrderTooltipKey(current)).toBe(tooltip);
  });
});
