/** The "Sort by" controls of the display options: a field select and an order button. */
import type { SortConfig, SortOrder } from "../types";

/** Choosing a field keeps the current order, or sorts ascending when there was no sort. */
export function sortForField(field: string, current: SortConfig | null): SortConfig {
  return { field, order: current?.order ?? "asc" };
}

/** The order button flips the order; without a sort field it does nothing. */
export function flippedOrder(current: SortConfig | null): SortOrder | null {
  if (!current) return null;
  return current.order === "asc" ? "desc" : "asc";
}

export function sortOrderTooltipKey(current: SortConfig | null): string {
  if (!current) return "tooltip.selectSortField";
  return current.order === "asc" ? "tooltip.sortAscending" : "tooltip.sortDescending";
}
