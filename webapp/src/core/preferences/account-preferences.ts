/**
 * The account's preferences, kept by the Remote service: numbering, document
 * language, currency, date and time formats, time zone. Screens read the store;
 * the signed-in frame re-reads it each time it is shown. Failures leave the
 * values in place and show nothing.
 */
import { get, writable, type Readable } from "svelte/store";
import { api } from "../api/request";

export interface DateTimePreferences {
  dateFormat: string;
  timeFormat: string;
  timezone: string;
}

export interface AccountPreferences {
  invoiceStartNumber: number;
  worksheetStartNumber: number;
  language: string;
  currency: string;
  dateTime: DateTimePreferences;
  hourlyRates?: { rateType: "FLAT" | "STANDARD"; valuePerUnit: string };
  legal?: {
    registrationNumber?: string;
    legalForm?: string;
    shareCapital?: string;
    registrationCity?: string;
  };
  showCustomerTaxId?: boolean;
}

export const FALLBACK_TIME_ZONE = "America/Toronto";

export function systemTimeZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || FALLBACK_TIME_ZONE;
  } catch {
    return FALLBACK_TIME_ZONE;
  }
}

export function defaultAccountPreferences(): AccountPreferences {
  return {
    invoiceStartNumber: 1,
    worksheetStartNumber: 1,
    language: "fr-CA",
    currency: "CAD",
    dateTime: { dateFormat: "MM/DD/YYYY", timeFormat: "HH:mm", timezone: systemTimeZone() },
    showCustomerTaxId: true,
  };
}

/** The defaults overlaid with what the service answered; `dateTime` is merged field by field. */
export function overlayPreferences(base: AccountPreferences, answer: unknown): AccountPreferences {
  if (typeof answer !== "object" || answer === null) return base;
  const changes = answer as Partial<AccountPreferences>;
  return {
    ...base,
    ...changes,
    dateTime: { ...base.dateTime, ...(changes.dateTime ?? {}) },
  };
}

interface AccountAnswer {
  preferences?: unknown;
}

export interface AccountPreferencesStore extends Readable<AccountPreferences> {
  loading: Readable<boolean>;
  fetchPreferences(): Promise<void>;
  updatePreferences(changes: Partial<AccountPreferences>): Promise<void>;
}

export function createAccountPreferences(): AccountPreferencesStore {
  const store = writable(defaultAccountPreferences());
  const loading = writable(false);

  async function whileLoading(operation: () => Promise<void>): Promise<void> {
    loading.set(true);
    try {
      await operation();
    } catch {
      // See the module comment.
    } finally {
      loading.set(false);
    }
  }

  return {
    subscribe: store.subscribe,
    loading: { subscribe: loading.subscribe },
    fetchPreferences: () =>
      whileLoading(async () => {
        const { data } = await api.get<AccountAnswer>("/accounts");
        store.set(overlayPreferences(defaultAccountPreferences(), data?.preferences));
      }),
    updatePreferences: (changes) =>
      whileLoading(async () => {
        await api.put("/account/preferences", changes);
        store.set(overlayPreferences(get(store), changes));
      }),
  };
}

export const accountPreferences = createAccountPreferences();
