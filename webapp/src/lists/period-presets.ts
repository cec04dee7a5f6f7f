/**
 * Period presets of the time-log and invoice lists: a code turned into a range
 * of local calendar days ("YYYY-MM-DD"). "Today" is the day in the given time
 * zone (the browser's when none is given), never the UTC day.
 */
import { TZDate } from "@date-fns/tz";
import {
  constructFrom,
  endOfMonth,
  endOfQuarter,
  endOfYear,
  format,
  startOfMonth,
  startOfQuarter,
  startOfYear,
  subDays,
  subMonths,
  subQuarters,
  subYears,
} from "date-fns";

export interface PeriodPreset {
  code: string;
  label: string;
}

/** The presets the period filters offer, with their fixed French labels. */
export const PERIOD_PRESETS: readonly PeriodPreset[] = [
  { code: "7d", label: "7 derniers jours" },
  { code: "30d", label: "30 derniers jours" },
  { code: "90d", label: "90 derniers jours" },
  { code: "6m", label: "6 derniers mois" },
  { code: "12m", label: "12 derniers mois" },
];

export interface PeriodRange {
  start: string;
  end: string;
}

const DAY = "yyyy-MM-dd";

/**
 * The same day number some months back. A day the target month lacks carries
 * over into the next month (31 August − 6 months = 3 March, 2 March in a leap
 * year), where date-fns would stop at the month's end.
 */
export function monthsBack(date: Date, months: number): Date {
  // Same kind of date as given, so that a zoned date stays in its zone.
  const moved = constructFrom(date, date);
  moved.setMonth(date.getMonth() - months);
  return moved;
}

type RangeRule = (today: Date) => [Date, Date];

const RULES: Readonly<Record<string, RangeRule>> = {
  "7d": (today) => [subDays(today, 7), today],
  "30d": (today) => [subDays(today, 30), today],
  "90d": (today) => [subDays(today, 90), today],
  "6m": (today) => [monthsBack(today, 6), today],
  "12m": (today) => [monthsBack(today, 12), today],
  current_month: (today) => [startOfMonth(today), endOfMonth(today)],
  last_month: (today) => {
    const previous = subMonths(startOfMonth(today), 1);
    return [previous, endOfMonth(previous)];
  },
  current_quarter: (today) => [startOfQuarter(today), endOfQuarter(today)],
  last_quarter: (today) => {
    const previous = subQuarters(startOfQuarter(today), 1);
    return [previous, endOfQuarter(previous)];
  },
  current_year: (today) => [startOfYear(today), endOfYear(today)],
  last_year: (today) => {
    const previous = subYears(startOfYear(today), 1);
    return [previous, endOfYear(previous)];
  },
};

/** The range of a code; an unknown code gives empty days. */
export function periodRange(code: string, now: Date = new Date(), timeZone?: string): PeriodRange {
  const rule = Object.hasOwn(RULES, code) ? RULES[code] : undefined;
  if (!rule) return { start: "", end: "" };
  const today = timeZone ? new TZDate(now, timeZone) : new Date(now);
  const [start, end] = rule(today);
  return { start: format(start, DAY), end: format(end, DAY) };
}
