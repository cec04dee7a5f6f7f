/**
 * `EntryObj`: a task line being edited. The line holds its status; the
 * `statusId` sent is taken from it, and only service lines carry one.
 */
import type { Entry } from "../schemas/entry";
import { TrackedRecord } from "../tracked-record";

export interface EntryObj extends Entry {}

/** A price without rate or price type is a standard selling price. */
function withPriceDefaults(entry: Entry): Entry {
  if (!entry.price) return entry;
  return {
    ...entry,
    price: {
      ...entry.price,
      rateType: entry.price.rateType ?? "STANDARD",
      priceType: entry.price.priceType ?? "SELL",
    },
  };
}

export class EntryObj extends TrackedRecord<Entry> {
  constructor(entry: Entry) {
    super(withPriceDefaults(entry));
  }

  override toJSON(): Entry {
    const entry = super.toJSON();
    const statusId = entry.type === "SERVICE" ? (entry.status?.id ?? entry.statusId ?? null) : null;
    return { ...entry, statusId };
  }
}
