/**
 * Contract calls of the service client. Bodies are checked before sending, so a
 * refused field is named by the same code whichever side refuses it.
 */
import { api } from "../../core/api/request";
import { validateWithCodes } from "../../core/errors/validation-codes";
import { requireUuid } from "../../records/objects/require-uuid";
import {
  contractCreateSchema,
  contractUpdateSchema,
  type Contract,
  type ContractCreateBody,
  type ContractUpdateBody,
} from "./contract";
import { isCancellation } from "../insights/cancellation";

interface ContractList {
  items: Contract[];
  total: number;
  page: number;
  limit: number;
  totalPages: number;
}

const CONTRACT_UUID_REQUIRED = "Contract UUID is required";
const CUSTOMER_UUID_REQUIRED = "Customer UUID is required";

function contractPath(uuid: string): string {
  return `/contracts/${encodeURIComponent(requireUuid(uuid, CONTRACT_UUID_REQUIRED))}`;
}

export interface ContractListFilter {
  customerUuid?: string;
  isActive?: boolean;
}

export async function listContracts(filter: ContractListFilter = {}): Promise<Contract[]> {
  const query = new URLSearchParams();
  if (filter.customerUuid) query.set("customerUuid", filter.customerUuid);
  if (filter.isActive !== undefined) query.set("isActive", String(filter.isActive));
  const search = query.size > 0 ? `?${query}` : "";
  const { data } = await api.get<ContractList>(`/contracts${search}`);
  return data.items;
}

export async function getContract(uuid: string): Promise<Contract> {
  return (await api.get<Contract>(contractPath(uuid))).data;
}

/**
 * The customer's contract in force, or null. Any failure but a cancellation reads
 * as "no contract": the card is only a summary and its absence hides nothing.
 */
export async function activeContract(
  customerUuid: string,
  signal?: AbortSignal,
): Promise<Contract | null> {
  const path = `/customers/${encodeURIComponent(requireUuid(customerUuid, CUSTOMER_UUID_REQUIRED))}/contract`;
  try {
    const { data } = await api.get<Contract | null>(path, undefined, signal ? { signal } : {});
    return data ?? null;
  } catch (error) {
    if (isCancellation(error, signal)) throw error;
    return null;
  }
}

export async function createContract(body: ContractCreateBody): Promise<Contract> {
  const checked = validateWithCodes(contractCreateSchema, body);
  return (await api.post<Contract>("/contracts", checked)).data;
}

export async function updateContract(uuid: string, body: ContractUpdateBody): Promise<Contract> {
  const path = contractPath(uuid);
  const checked = validateWithCodes(contractUpdateSchema, body);
  return (await api.put<Contract>(path, checked)).data;
}

export async function deleteContract(uuid: string): Promise<void> {
  await api.delete(contractPath(uuid));
}
