/**
 * The summary's period: six months back to now by default, with the month rule
 * of the period presets, and the local days its date inputs show and set.
 */
import { endOfDay, format, isValid, parse, startOfDay } from "date-fns";
import { monthsBack } from "../../lists/period-presets";
import type { DateRange } from "./metrics";

const DAY = "yyyy-MM-dd";
const DEFAULT_MONTHS = 6;

export function defaultRange(now: Date = new Date()): DateRange {
  return { start: monthsBack(now, DEFAULT_MONTHS), end: now };
}

export function dayOf(date: Date): string {
  return format(date, DAY);
}

/** The range from a start day's first moment to an end day's last; null for an unusable pair. */
export function rangeOfDays(startDay: string, endDay: string): DateRange | null {
  const start = parse(startDay, DAY, new Date());
  const end = parse(endDay, DAY, new Date());
  if (!isValid(start) || !isValid(end) || end < start) return null;
  return { start: startOfDay(start), end: endOfDay(end) };
}
