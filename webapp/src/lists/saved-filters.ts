/** Filters kept in local storage between sessions, one key per list. */
import { z } from "zod";
import { filterSchema } from "./filters";
import { readStored, writeStored } from "./local-storage";
import type { FilterList, ListFilter } from "./types";

export const SAVED_FILTER_KEYS = [
  "worksheetListFilters",
  "timelogListFilters",
  "invoiceListFilters",
  "productListFilters",
  "customerListFilters",
] as const;

export type SavedFiltersKey = (typeof SAVED_FILTER_KEYS)[number];

const savedFiltersSchema = z.array(z.unknown());

/** The saved filters; any entry that is not a filter is left out. */
export function readSavedFilters(key: SavedFiltersKey): ListFilter[] {
  const stored = readStored(key, savedFiltersSchema) ?? [];
  return stored.flatMap((item) => {
    const parsed = filterSchema.safeParse(item);
    return parsed.success ? [parsed.data] : [];
  });
}

export function writeSavedFilters(key: SavedFiltersKey, filters: FilterList): void {
  writeStored(key, filters);
}
