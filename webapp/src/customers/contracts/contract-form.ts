/**
 * The contract dialog's form: what a new contract starts with, what an existing
 * one fills in, and the request bodies built from it.
 */
import { format } from "date-fns";
import {
  DEFAULT_PAYMENT_TERM_DAYS,
  DEFAULT_RENEWAL_REMINDER_DAYS,
  type Contract,
  type ContractCreateBody,
  type ContractUpdateBody,
} from "./contract";

/** Number inputs hold null while they are empty. */
export interface ContractForm {
  name: string;
  reference: string;
  isActive: boolean;
  startDate: string;
  endDate: string;
  autoRenew: boolean;
  renewalReminderDays: number | null;
  laborRate: number | null;
  discountPercent: number | null;
  partsDiscountPercent: number | null;
  paymentTermDays: number | null;
  creditLimit: number | null;
  notes: string;
}

/** A new contract: active, starting today, no end, the default terms. */
export function newContractForm(now: Date = new Date()): ContractForm {
  return {
    name: "",
    reference: "",
    isActive: true,
    startDate: format(now, "yyyy-MM-dd"),
    endDate: "",
    autoRenew: false,
    renewalReminderDays: DEFAULT_RENEWAL_REMINDER_DAYS,
    laborRate: null,
    discountPercent: null,
    partsDiscountPercent: null,
    paymentTermDays: DEFAULT_PAYMENT_TERM_DAYS,
    creditLimit: null,
    notes: "",
  };
}

export function contractForm(contract: Contract): ContractForm {
  return {
    name: contract.name,
    reference: contract.reference ?? "",
    isActive: contract.isActive,
    startDate: contract.startDate.slice(0, 10),
    endDate: contract.endDate?.slice(0, 10) ?? "",
    autoRenew: contract.autoRenew,
    renewalReminderDays: contract.renewalReminderDays,
    laborRate: contract.laborRate,
    discountPercent: contract.discountPercent,
    partsDiscountPercent: contract.partsDiscountPercent,
    paymentTermDays: contract.paymentTermDays,
    creditLimit: contract.creditLimit,
    notes: contract.notes ?? "",
  };
}

function textOrNull(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === "" ? null : trimmed;
}

/** An emptied number input may hand over "" or NaN instead of null. */
function numberOrNull(value: number | null | undefined): number | null {
  return typeof value === "number" && !Number.isNaN(value) ? value : null;
}

/** A labour rate above 0 replaces the labour discount, whose input is then disabled. */
export function laborRateOverridesDiscount(laborRate: number | null | undefined): boolean {
  const rate = numberOrNull(laborRate);
  return rate !== null && rate > 0;
}

function sharedFields(form: ContractForm) {
  return {
    name: form.name.trim(),
    startDate: form.startDate,
    endDate: form.endDate === "" ? null : form.endDate,
    laborRate: numberOrNull(form.laborRate),
    // Sent even while a labour rate overrides it: the service keeps both.
    discountPercent: numberOrNull(form.discountPercent),
    partsDiscountPercent: numberOrNull(form.partsDiscountPercent),
    paymentTermDays: numberOrNull(form.paymentTermDays) ?? DEFAULT_PAYMENT_TERM_DAYS,
    creditLimit: numberOrNull(form.creditLimit),
    autoRenew: form.autoRenew,
    renewalReminderDays: numberOrNull(form.renewalReminderDays) ?? DEFAULT_RENEWAL_REMINDER_DAYS,
    notes: textOrNull(form.notes),
  };
}

export function contractUpdateBody(form: ContractForm): ContractUpdateBody {
  return {
    ...sharedFields(form),
    reference: textOrNull(form.reference),
    isActive: form.isActive,
  };
}

/** A new contract is active by rule, so `isActive` is left out; so is an empty reference. */
export function contractCreateBody(form: ContractForm, customerUuid: string): ContractCreateBody {
  const reference = textOrNull(form.reference);
  return {
    ...sharedFields(form),
    ...(reference === null ? {} : { reference }),
    customerUuid,
  };
}
